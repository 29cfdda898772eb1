/*
 * Checks the two body loaders. ReadFileBytes copies a whole file into a buffer or reports that it
 * could not open it. LoadFrameBytes turns a still into a JPEG body re-encoded at the quality
 * given, or passes a file ending in ".gif" through unchanged. One FrameWorkspace is reused across
 * calls, so failures are also checked to leave both the caller's buffer and the workspace fit for
 * the next still.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "server/http/bodies/load_frame_bytes.h"
#include "server/http/bodies/read_file_bytes.h"
#include "server/imaging/intel_jpeg_library_error.h"
#include "tests/platform/jpeg/jpeg_fixtures.h"

using imaging_test::Bgr;
using imaging_test::Kind;
using imaging_test::TempDir;
using server::http::FrameWorkspace;
using server::http::LoadFrameBytes;
using server::http::ReadFileBytes;
using server::imaging::IntelJPEGLibraryError;

namespace {

// Every byte value, NUL and CR LF included: text is bytes.
std::string AllByteValues() {
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>(i));
    // The explicit length 7 keeps the embedded NUL and "tail", which a plain C-string constructor
    // would stop short of.
    return bytes + std::string("\r\n\0tail", 7);
}

// LoadFrameBytes must raise the bridge's error with `text` and leave the buffer as it was.
void ExpectFrameError(const std::string& path, const std::string& text, FrameWorkspace& workspace) {
    std::string buffer = "previous body";
    try {
        LoadFrameBytes(path, buffer, 65, workspace);
        ADD_FAILURE() << "no error for " << path;
    } catch (const IntelJPEGLibraryError& error) {
        EXPECT_EQ(error.number(), 26001);
        // The description must be the expected text followed by a number, possibly negative.
        EXPECT_TRUE(std::regex_match(error.description(), std::regex(text + "-?[0-9]+"))) << error.description();
    }
    EXPECT_EQ(buffer, "previous body");
}

}  // namespace

TEST(ReadFileBytes, ReadsWholeFilesAndReportsUnopenableOnes) {
    TempDir dir;
    const std::string large(300000, 'x');
    struct Case {
        const char* name;
        std::string path;
        bool opened;
        std::string expected;  // the buffer afterwards
    } cases[] = {
        {"every byte value", dir.Write("bytes.bin", AllByteValues()), true, AllByteValues()},
        {"larger than any stream buffer", dir.Write("large.bin", large), true, large},
        {"empty file", dir.Write("empty.bin", ""), true, ""},
        {"missing file", dir.File("absent.bin"), false, "untouched"},
        {"folder", dir.Path(), false, "untouched"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string buffer = "untouched";
        // Returns true when the file opens, and only then is the buffer replaced by the contents;
        // an empty file leaves it empty.
        EXPECT_EQ(ReadFileBytes(c.path, buffer), c.opened);
        EXPECT_EQ(buffer, c.expected);
    }
    EXPECT_FALSE(std::filesystem::exists(dir.File("absent.bin"))) << "reading never creates the file";
}

TEST(LoadFrameBytes, ReencodesAStillUprightAtTheViewersQuality) {
    TempDir dir;
    FrameWorkspace workspace;
    const std::string path = dir.Write("120000.jpg", imaging_test::MakeQuadrantJpeg(90, 16));
    std::string body;
    LoadFrameBytes(path, body, 65, workspace);
    ASSERT_GE(body.size(), 4u);
    // JPEG start and end markers show a whole stream was written.
    EXPECT_EQ(body.substr(0, 2), "\xFF\xD8");
    EXPECT_EQ(body.substr(body.size() - 2), "\xFF\xD9");
    const imaging_test::Decoded decoded = imaging_test::DecodeJpeg(body.data(), body.size());
    ASSERT_EQ(decoded.width, 90);
    ASSERT_EQ(decoded.height, 16);
    // Corners within 24 of the source quadrant colours show the image was neither flipped nor
    // rotated.
    EXPECT_TRUE(imaging_test::Near(decoded.At(0, 0), imaging_test::kTopLeft, 24));
    EXPECT_TRUE(imaging_test::Near(decoded.At(89, 15), imaging_test::kBottomRight, 24));
}

TEST(LoadFrameBytes, LowQualityGivesFewerBytesThanHigh) {
    TempDir dir;
    FrameWorkspace workspace;
    const std::string path = dir.Write("busy.jpg", imaging_test::MakeBusyJpeg(320, 240));
    std::string high, low;
    LoadFrameBytes(path, high, 65, workspace);
    // Quality 10 against 65 on a detailed 320 x 240 still; the smaller body must still decode at
    // full width.
    LoadFrameBytes(path, low, 10, workspace);
    EXPECT_LT(low.size(), high.size());
    EXPECT_EQ(imaging_test::DecodeJpeg(low.data(), low.size()).width, 320);
}

// A still smaller than a JPEG's headers used to have less room than the encoder needs.
TEST(LoadFrameBytes, TinyAndGreyscaleStillsAreServed) {
    TempDir dir;
    FrameWorkspace workspace;
    struct Case {
        const char* name;
        std::string jpeg;
        int width, height;
    } cases[] = {{"1 x 1", imaging_test::MakeQuadrantJpeg(1, 1), 1, 1},
                 {"2 x 3", imaging_test::MakeQuadrantJpeg(2, 3), 2, 3},
                 {"greyscale 90 wide", imaging_test::MakeQuadrantJpeg(90, 16, Kind::kGreyscale), 90, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string body;
        // Each case overwrites the same file and encodes at quality 10.
        LoadFrameBytes(dir.Write("still.jpg", c.jpeg), body, 10, workspace);
        const imaging_test::Decoded decoded = imaging_test::DecodeJpeg(body.data(), body.size());
        EXPECT_EQ(decoded.width, c.width);
        EXPECT_EQ(decoded.height, c.height);
    }
}

TEST(LoadFrameBytes, GifsPassThroughByteForByteWhateverTheQuality) {
    TempDir dir;
    FrameWorkspace workspace;
    const std::string path = dir.Write("nomore.gif", AllByteValues());
    // Quality 0 is included: a GIF's bytes come out the same at any quality.
    for (const int quality : {65, 10, 0}) {
        std::string body = "old";
        LoadFrameBytes(path, body, quality, workspace);
        EXPECT_EQ(body, AllByteValues()) << quality;
    }
    std::string body = "old";
    LoadFrameBytes(dir.File("absent.gif"), body, 65, workspace);
    EXPECT_EQ(body, "old") << "a missing GIF leaves the buffer as it was";
}

TEST(LoadFrameBytes, FailuresRaiseTheBridgeErrorAndLeaveTheBuffer) {
    TempDir dir;
    FrameWorkspace workspace;
    const std::string still = imaging_test::MakeBusyJpeg(320, 240);
    struct Case {
        const char* name;
        std::string path;
        const char* text;
    } cases[] = {
        // Only the exact lower-case ending is passed through.
        {"upper-case GIF ending", dir.Write("picture.GIF", AllByteValues()), "Failed to read JPG: "},
        {"missing still", dir.File("absent.jpg"), "Failed to read JPG: "},
        {"empty still", dir.Write("empty.jpg", ""), "Failed to read JPG: "},
        // A recorder may still be writing the file: a still cut short is never sent as if whole.
        {"still cut inside its header", dir.Write("head.jpg", still.substr(0, 200)), "Failed to read JPG: "},
        {"still cut half way", dir.Write("half.jpg", still.substr(0, still.size() / 2)),
         "Cannot read Image Data from file: "},
        {"still cut before its end marker", dir.Write("end.jpg", still.substr(0, still.size() - 2)),
         "Cannot read Image Data from file: "},
    };
    // Reference body from a workspace used for nothing else and destroyed before the loop runs.
    const std::string good = dir.Write("good.jpg", imaging_test::MakeQuadrantJpeg(90, 16));
    std::string fresh;
    {
        FrameWorkspace another;
        LoadFrameBytes(good, fresh, 65, another);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each failure is followed by a good still through the same workspace.
        ExpectFrameError(c.path, c.text, workspace);
        // The workspace that saw the failure serves the next still whole, byte for byte as a fresh one.
        std::string body;
        LoadFrameBytes(good, body, 65, workspace);
        EXPECT_EQ(body, fresh);
    }
}
