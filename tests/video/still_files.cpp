/*
 * Makes fixture stills for the video tests and serves their paths as a feed. Bytes picks JPEG
 * bytes, a text file or a cut-off JPEG for each StillKind. FixtureDay writes them into its day
 * folder under recorder-style names from one running counter, and keeps a separate output folder.
 * FeedOf then hands the returned paths out one at a time.
 */
#include "tests/video/still_files.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <stdexcept>

#include <turbojpeg.h>

#include "tests/platform/jpeg/jpeg_fixtures.h"

namespace video_test {

namespace {

// The byte index divided by 3 is the pixel number, and that modulo width is the column. With width
// 320, columns 0..159 are black and 160..319 are white.
std::string Halves(int width, int height, int subsampling) {
    std::vector<unsigned char> rgb(static_cast<size_t>(width) * height * 3);
    for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = (i / 3) % width < static_cast<size_t>(width / 2) ? 0 : 255;
    tjhandle encoder = tjInitCompress();
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    // A pitch of 0 means rows are width * 3 bytes; 95 is the JPEG quality.
    const int status = tjCompress2(encoder, rgb.data(), width, 0, height, TJPF_RGB, &jpeg, &size, subsampling, 95, 0);
    std::string bytes = status == 0 ? std::string(reinterpret_cast<char*>(jpeg), size) : std::string();
    // The buffer and encoder are released before the failure is thrown, so the error path frees
    // them too.
    tjFree(jpeg);
    tjDestroy(encoder);
    if (status != 0) throw std::runtime_error("cannot encode a fixture still");
    return bytes;
}

std::string Bytes(const StillSpec& still) {
    switch (still.kind) {
        case StillKind::kQuadrant: return imaging_test::MakeQuadrantJpeg(still.width, still.height);
        case StillKind::kGrey:
            return imaging_test::MakeQuadrantJpeg(still.width, still.height, imaging_test::Kind::kGreyscale);
        case StillKind::kBusy: return imaging_test::MakeBusyJpeg(still.width, still.height);
        case StillKind::kNotJpeg: return "this is not a picture\n";
        case StillKind::kTruncated: {
            const std::string whole = imaging_test::MakeBusyJpeg(still.width, still.height);
            // Keeping only the first half of the bytes leaves a JPEG that starts validly but ends
            // early.
            return whole.substr(0, whole.size() / 2);
        }
        case StillKind::kHalves420: return Halves(still.width, still.height, TJSAMP_420);
        case StillKind::kHalves444: return Halves(still.width, still.height, TJSAMP_444);
        case StillKind::kHalvesGrey: return Halves(still.width, still.height, TJSAMP_GRAY);
        // A missing still returns no bytes; Write never creates its file.
        case StillKind::kMissing: break;
    }
    return {};
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace

// The day folder and "out" are siblings under the temporary root, so output entries never include
// stills.
FixtureDay::FixtureDay() : day_(root_.Path("030512")), out_(root_.Path("out")) {
    std::filesystem::create_directory(day_);
    std::filesystem::create_directory(out_);
}

std::vector<std::string> FixtureDay::Write(const std::vector<StillSpec>& stills) {
    std::vector<std::string> paths;
    for (const StillSpec& still : stills) {
        char name[32];
        // The counter persists across Write calls, so later stills never reuse a name. Still 75 is
        // named "120115.jpg".
        const int second = written_++;
        std::snprintf(name, sizeof name, "12%02d%02d.jpg", second / 60 % 60, second % 60);
        const std::string path = (day_ / name).string();
        if (still.kind != StillKind::kMissing) WriteFile(path, Bytes(still));
        paths.push_back(path);
    }
    return paths;
}

std::string FixtureDay::Output(const std::string& name) const {
    return (out_ / name).string();
}

std::vector<std::string> FixtureDay::OutputEntries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(out_)) names.push_back(entry.path().filename());
    // Sorting gives a stable order to compare with expected lists, since directory order is
    // unspecified.
    std::sort(names.begin(), names.end());
    return names;
}

video::StillFeed FeedOf(std::vector<std::string> paths) {
    // The position lives in a shared counter, so copies of the returned feed advance together.
    // Empty text marks the end of the feed.
    auto next = std::make_shared<size_t>(0);
    return [paths = std::move(paths), next]() -> std::string {
        return *next < paths.size() ? paths[(*next)++] : std::string();
    };
}

}  // namespace video_test
