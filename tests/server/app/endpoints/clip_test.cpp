// A viewer's clip export: the stills of a stretch of its day go to the video exporter on a worker thread;
// the status says how far it is, and the finished MP4 is answered whole.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "server/app/endpoints/clip_exports.h"
#include "tests/server/app/endpoints/viewer_harness.h"

namespace app::testing {
namespace {

class ClipTest : public ViewerHarness {
protected:
    void SetUp() override {
        context_.clips = &clips;
        id = OpenViewer();
        LoadDay(id, kMay12);
    }

    std::string Status() { return Request(id, "/clipstatus.cgi").body; }

    ClipExports clips;
    int id = -1;
};

TEST_F(ClipTest, ExportsTheStillsOfTheStretchAndAnswersTheFile) {
    EXPECT_EQ(Status(), R"({"state":"none","framesWritten":0,"totalFrames":0,"error":""})");
    EXPECT_TRUE(Request(id, "/clipfile.cgi").status.starts_with("HTTP/1.0 404")) << "no clip yet";
    EXPECT_EQ(Request(id, "/exportclip.cgi?from=27100&to=35000").body, R"({"started":false,"frames":0})")
        << "no still between 07:31:40 and 09:43:20";

    // 07:30:00 to 10:05:00: the two stills of 07:30, the one of 09:59 and the one of 10:05.
    EXPECT_EQ(Request(id, "/exportclip.cgi?from=27000&to=36300").body, R"({"started":true,"frames":4})");
    std::string status = Status();
    for (int i = 0; i < 200 && status.find("running") != std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        status = Status();
    }
    EXPECT_EQ(status, R"({"state":"done","framesWritten":4,"totalFrames":4,"error":""})");

    const Answer clip = Request(id, "/clipfile.cgi");
    EXPECT_EQ(clip.status, "HTTP/1.0 200 OK");
    EXPECT_EQ(clip.contentType, "video/mp4");
    ASSERT_GT(clip.body.size(), 8u);
    EXPECT_EQ(clip.body.substr(4, 4), "ftyp") << "an MP4 file";
    EXPECT_EQ(Status(), status) << "asking again changes nothing";
}

}  // namespace
}  // namespace app::testing
