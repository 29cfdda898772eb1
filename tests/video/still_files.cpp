#include "tests/video/still_files.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "tests/platform/jpeg/jpeg_fixtures.h"

namespace video_test {

namespace {

std::string Bytes(const StillSpec& still) {
    switch (still.kind) {
        case StillKind::kQuadrant: return imaging_test::MakeQuadrantJpeg(still.width, still.height);
        case StillKind::kGrey:
            return imaging_test::MakeQuadrantJpeg(still.width, still.height, imaging_test::Kind::kGreyscale);
        case StillKind::kBusy: return imaging_test::MakeBusyJpeg(still.width, still.height);
        case StillKind::kNotJpeg: return "this is not a picture\n";
        case StillKind::kTruncated: {
            const std::string whole = imaging_test::MakeBusyJpeg(still.width, still.height);
            return whole.substr(0, whole.size() / 2);
        }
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

FixtureDay::FixtureDay() : day_(root_.Path("030512")), out_(root_.Path("out")) {
    std::filesystem::create_directory(day_);
    std::filesystem::create_directory(out_);
}

std::vector<std::string> FixtureDay::Write(const std::vector<StillSpec>& stills) {
    std::vector<std::string> paths;
    for (const StillSpec& still : stills) {
        char name[32];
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
    std::sort(names.begin(), names.end());
    return names;
}

video::StillFeed FeedOf(std::vector<std::string> paths) {
    auto next = std::make_shared<size_t>(0);
    return [paths = std::move(paths), next]() -> std::string {
        return *next < paths.size() ? paths[(*next)++] : std::string();
    };
}

}  // namespace video_test
