// The cache of encoded frames and the look-ahead worker, on real JPEG stills in a temporary folder. Every
// expected body is a fresh encode of the file as it is on disk, through LoadFrameBytes in a workspace of
// its own, never an earlier answer of the cache.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "server/http/bodies/cached_frame_bytes.h"
#include "server/http/bodies/frame_lookahead.h"
#include "server/http/bodies/load_frame_bytes.h"
#include "server/imaging/intel_jpeg_library_error.h"
#include "tests/platform/jpeg/jpeg_fixtures.h"

using imaging_test::MakeBusyJpeg;
using imaging_test::MakeQuadrantJpeg;
using imaging_test::TempDir;
using server::http::CachedFrameBytes;
using server::http::FrameCache;
using server::http::FrameLookahead;
using server::http::FrameWorkspace;
using server::http::LoadFrameBytes;
using server::imaging::IntelJPEGLibraryError;

namespace {

std::string FreshEncode(const std::string& path, int quality) {
    FrameWorkspace workspace;
    std::string body;
    LoadFrameBytes(path, body, quality, workspace);
    return body;
}

// `jpeg` grown to `size` bytes by a comment segment right after the start-of-image marker: the same
// picture in a file of a chosen size.
std::string PaddedTo(const std::string& jpeg, size_t size) {
    const size_t segment = size - jpeg.size();  // marker and length included
    EXPECT_GE(segment, 4u);
    const size_t length = segment - 2;
    std::string comment = {'\xFF', '\xFE', static_cast<char>(length >> 8), static_cast<char>(length & 0xFF)};
    comment.append(length - 2, 'c');
    return jpeg.substr(0, 2) + comment + jpeg.substr(2);
}

// Waits until the worker has finished or dropped every frame asked of it: by its state, not by a clock.
void WaitForWorker(const FrameCache& cache) {
    while (cache.Claims() != 0) std::this_thread::yield();
}

class FrameCacheTest : public ::testing::Test {
protected:
    std::string Answer(const std::string& path, int quality) {
        std::string body;
        CachedFrameBytes(path, body, quality, cache, workspace);
        return body;
    }

    TempDir dir;
    FrameCache cache;
    FrameWorkspace workspace;
};

TEST_F(FrameCacheTest, HitsAreTheBytesOfAFreshEncodeForEachStillAndQuality) {
    const std::string stills[] = {dir.Write("quadrants.jpg", MakeQuadrantJpeg(320, 240)),
                                  dir.Write("busy.jpg", MakeBusyJpeg(96, 64))};
    for (int round = 0; round < 2; ++round) {
        for (const std::string& still : stills) {
            for (int quality : {65, 10}) {
                SCOPED_TRACE(still + " at " + std::to_string(quality) + ", round " + std::to_string(round));
                EXPECT_EQ(Answer(still, quality), FreshEncode(still, quality));
            }
        }
    }
    // The first round made four frames, the second found all four.
    EXPECT_EQ(cache.Figures().misses, 4u);
    EXPECT_EQ(cache.Figures().hits, 4u);
    EXPECT_EQ(cache.Figures().entries, 4u);
}

TEST_F(FrameCacheTest, AStillRewrittenBetweenRequestsGivesTheNewPicture) {
    const std::string quadrants = MakeQuadrantJpeg(160, 120);
    const std::string busy = MakeBusyJpeg(160, 120);
    const size_t common = std::max(quadrants.size(), busy.size()) + 16;
    struct Case {
        const char* name;
        std::string before, after;
    } cases[] = {
        {"same size, newer time", PaddedTo(quadrants, common), PaddedTo(busy, common)},
        {"different size", quadrants, busy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.Write(std::string(c.name) + ".jpg", c.before);
        const std::string first = Answer(path, 65);
        EXPECT_EQ(Answer(path, 65), first);  // held
        const auto written = std::filesystem::last_write_time(path);
        dir.Write(std::string(c.name) + ".jpg", c.after);
        // A time that a coarse file-system clock cannot leave equal to the first.
        std::filesystem::last_write_time(path, written + std::chrono::seconds(2));
        const std::string second = Answer(path, 65);
        EXPECT_NE(second, first);
        EXPECT_EQ(second, FreshEncode(path, 65));
    }
}

TEST_F(FrameCacheTest, TheBoundHoldsUnderAStreamOfLargeStills) {
    constexpr size_t kLimit = 1 << 20;
    cache.SetLimit(kLimit);
    std::vector<std::string> paths;
    for (int i = 0; i < 32; ++i) {
        paths.push_back(dir.Write("large" + std::to_string(i) + ".jpg", MakeBusyJpeg(640 + 8 * i, 480)));
        const std::string body = Answer(paths.back(), 65);
        ASSERT_GT(body.size(), 60'000u) << "a still too small to press on the bound";
        EXPECT_LE(cache.Figures().bytesHeld, kLimit) << "after still " << i;
    }
    const size_t misses = cache.Figures().misses;
    EXPECT_EQ(Answer(paths.back(), 65), FreshEncode(paths.back(), 65));  // the newest is kept
    EXPECT_EQ(cache.Figures().misses, misses);
    Answer(paths.front(), 65);  // the oldest went first
    EXPECT_EQ(cache.Figures().misses, misses + 1);

    // A frame larger than the whole cache is sent but not kept; lowering the limit drops frames at once.
    cache.SetLimit(50'000);
    EXPECT_EQ(cache.Figures().entries, 0u);
    EXPECT_EQ(Answer(paths[3], 65), FreshEncode(paths[3], 65));
    EXPECT_EQ(cache.Figures().bytesHeld, 0u);
}

TEST_F(FrameCacheTest, NoCacheAtLimitZero) {
    cache.SetLimit(0);
    const std::string path = dir.Write("still.jpg", MakeQuadrantJpeg(64, 48));
    EXPECT_EQ(Answer(path, 65), FreshEncode(path, 65));
    EXPECT_EQ(Answer(path, 65), FreshEncode(path, 65));
    EXPECT_EQ(cache.Figures().hits, 0u);
    EXPECT_EQ(cache.Figures().entries, 0u);
}

TEST_F(FrameCacheTest, TheLookaheadPreparesAFrameThatTheNextRequestFinds) {
    const std::string path = dir.Write("next.jpg", MakeQuadrantJpeg(320, 240));
    {
        FrameLookahead lookahead(cache);
        lookahead.Prepare(path, 10);
        WaitForWorker(cache);
    }
    EXPECT_EQ(cache.Figures().entries, 1u);
    EXPECT_EQ(Answer(path, 10), FreshEncode(path, 10));
    EXPECT_EQ(cache.Figures().hits, 1u);
    EXPECT_EQ(cache.Figures().misses, 0u);
}

TEST_F(FrameCacheTest, AWorkerThatCannotReadAStillLeavesNoEntryAndRequestsFailAsBefore) {
    const std::string good = MakeQuadrantJpeg(160, 120);
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"truncated", good.substr(0, good.size() / 2)},
        {"not a JPEG", "plain text, not a picture"},
        {"empty", ""},
    };
    FrameLookahead lookahead(cache);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.Write(std::string(c.name) + ".jpg", c.bytes);
        lookahead.Prepare(path, 65);
        WaitForWorker(cache);
        EXPECT_EQ(cache.Figures().entries, 0u);
        std::string body = "previous body";
        EXPECT_THROW(CachedFrameBytes(path, body, 65, cache, workspace), IntelJPEGLibraryError);
        EXPECT_EQ(body, "previous body");
        EXPECT_EQ(cache.Figures().entries, 0u);
    }
    // And the path goes on working for a readable still.
    const std::string path = dir.Write("good.jpg", good);
    EXPECT_EQ(Answer(path, 65), FreshEncode(path, 65));
}

}  // namespace
