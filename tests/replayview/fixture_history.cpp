/*
 * Builds throwaway histories of JPEG stills for the player tests. For each StillSpec, Bytes
 * chooses the file content by kind, and WriteDay stores it under the day folder with a time-based
 * name. Output gives a video path in a separate videos folder. DecodeSize reads a written still
 * back to report its decoded dimensions.
 */
#include "tests/replayview/fixture_history.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "tests/platform/jpeg/jpeg_fixtures.h"

namespace replayview_test {

namespace {

std::string Bytes(const StillSpec& still) {
    switch (still.kind) {
        case StillKind::kQuadrant: return imaging_test::MakeQuadrantJpeg(still.width, still.height);
        case StillKind::kBusy: return imaging_test::MakeBusyJpeg(still.width, still.height);
        case StillKind::kCut: {
            const std::string whole = imaging_test::MakeBusyJpeg(still.width, still.height);
            // Keeps only the first half of a complete busy JPEG's bytes.
            return whole.substr(0, whole.size() / 2);
        }
        case StillKind::kNotJpeg: return "this is not a picture\n";
    }
    // Reached only for a value outside the listed kinds, which then gets an empty file.
    return {};
}

}  // namespace

std::vector<std::string> FixtureHistory::WriteDay(const std::string& yymmdd,
                                                  const std::vector<StillSpec>& stills) const {
    const std::filesystem::path day = std::filesystem::path(Folder()) / yymmdd;
    // create_directories also creates the history folder itself and does nothing if the folder
    // already exists.
    std::filesystem::create_directories(day);
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < stills.size(); ++i) {
        char name[32];
        const int second = static_cast<int>(i);
        // The name is yymmdd, then hour 12, then minute and second from the index, then "00".
        // Index 0 gives 03051212000000.jpg and index 75 gives ...12011500.jpg. Names stay distinct
        // only up to 3600 stills.
        std::snprintf(name, sizeof name, "%s12%02d%02d00.jpg", yymmdd.c_str(), second / 60 % 60, second % 60);
        const std::string path = (day / name).string();
        const std::string bytes = Bytes(stills[i]);
        std::ofstream out(path, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // The stream state is checked after the write, so a failed file stops the test with an
        // exception instead of silently leaving a still out.
        if (!out) throw std::runtime_error("cannot write " + path);
        paths.push_back(path);
    }
    return paths;
}

std::string FixtureHistory::Output(const std::string& name) const {
    // Called on every request; creating a folder that already exists is harmless.
    std::filesystem::create_directories(root_.Path("videos"));
    return root_.Path("videos").string() + "/" + name;
}

DecodedSize DecodeSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file into memory; a missing file yields empty bytes that are passed to the
    // decoder.
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const imaging_test::Decoded decoded = imaging_test::DecodeJpeg(bytes.data(), bytes.size());
    return {decoded.width, decoded.height};
}

}  // namespace replayview_test
