// The information page and the zoom endpoint for the frame a viewer is on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/locale/locale.h"
#include "server/app/config/configuration.h"
#include "server/http/bodies/read_file_bytes.h"
#include "tests/server/app/endpoints/viewer_harness.h"

namespace app::testing {
namespace {

// Every information or refusal page starts with this head and ends with kTail, and the expected
// bodies below are built by joining the pieces between them.
constexpr const char* kHead =
    "<HTML><HEAD><TITLE>Image Information</TITLE></HEAD><BODY BGCOLOR=\"#FFFFFF\">\r\n"
    "<img src=\"/webtitle.gif\" alt=\"Vistrel Web Playback\"><hr>";
constexpr const char* kTail = "</body></html>\r\n";

class InfoZoomTest : public ViewerHarness {
protected:
    void SetUp() override {
        id = OpenViewer();
        LoadDay(id, kMay12, 600);  // on 10:05, still 3
    }

    std::string Page(const std::string& query) {
        const Answer answer = Request(id, "/info.cgi" + query);
        EXPECT_EQ(answer.status, "HTTP/1.0 200 OK");
        EXPECT_EQ(answer.contentType, "text/html");
        return answer.body;
    }

    // The zoom image link that the information page embeds, carrying the viewer's ID and Key and
    // the uniq value as the page echoes it back.
    std::string ImageTag(const std::string& uniq) {
        return "<img src=\"/zoom.cgi?ID=" + std::to_string(id) + "&Key=" + std::to_string(Slot(id).Key) +
               "&uniq=" + uniq + "\" align=\"right\" alt=\"Frame Image\" width=\"144\">\r\n";
    }

    // The facts shown for still 3: the time as hours and minutes, the date in the locale's short
    // form, and the still's full path.
    std::string Information() {
        return "<font face=\"arial\" size=\"4\" color=\"#000000\"><b>Image Information</b></font><br><br>\r\n"
               "<font face=\"arial\" size=\"2\" color=\"#000000\">\r\n"
               "Time: 10:05<br>\r\n"
               "Date: " +
               platform::locale::FormatShortDate(2003, 5, 12) +
               "<br><br><br>\r\n"
               "Location: <br>" +
               StillPath(kMay12, kMay12Stills[3]) +
               "<br>\r\n"
               "</font>\r\n";
    }

    int id = -1;
};

TEST_F(InfoZoomTest, InformationPageBodies) {
    const std::string placeholder =
        "<font face=\"arial\" size=\"3\" color=\"#000000\"><b>This is a placeholder image, and contains no "
        "information.</b></font>\r\n";
    // A uniq that parses as a number adds the image link, and it is echoed in its shortest form,
    // so "-3.25000" comes back as "-3.25".
    EXPECT_EQ(Page("?uniq=12.5"), kHead + ImageTag("12.5") + Information() + kTail);
    EXPECT_EQ(Page(""), kHead + Information() + kTail) << "no uniq: no image";
    EXPECT_EQ(Page("?uniq=abc"), kHead + Information() + kTail) << "a uniq that is no number: no image";
    EXPECT_EQ(Page("?uniq=-3.25000"), kHead + ImageTag("-3.25") + Information() + kTail);

    // With zoom not allowed, the image link is dropped but the information stays.
    state_.Config.ZoomAllow = kZoomNotAllowedBit;
    EXPECT_EQ(Page("?uniq=7"), kHead + Information() + kTail) << "zoom not allowed: no image";

    Request(id, "/lastframe.cgi");
    Request(id, "/nextframe.cgi?uniq=" + NewUniq());  // runs off the end; the control keeps its last frame
    // After running off the end, the page shows the placeholder text with neither image nor facts,
    // even though a uniq is given.
    EXPECT_EQ(Page("?uniq=7"), kHead + placeholder + kTail);

    // With information not allowed, the refusal replaces the whole body, and it wins over the
    // placeholder case the viewer is still in.
    state_.Config.InfoAllow = kInfoNotAllowedBit;
    EXPECT_EQ(Page("?uniq=7"), std::string(kHead) +
                                   "<font face=\"arial\" size=\"3\" color=\"#000000\"><b>Image information is not "
                                   "available on this web playback server.</b></font>\r\n" +
                                   kTail);
}

TEST_F(InfoZoomTest, InformationTimeOfDay) {
    struct Case {
        int timecode;
        const char* time;
    };
    // The hour is written without a leading zero, so "7:30" appears rather than "07:30".
    for (const Case& c : {Case{0, "Time: 7:30<br>"}, Case{599, "Time: 9:59<br>"}, Case{700, "Time: 12:00<br>"}}) {
        Request(id, "/specframe.cgi?timecode=" + std::to_string(c.timecode));
        EXPECT_NE(Page("").find(c.time), std::string::npos) << c.timecode;
    }
}

// Zoom answers the still's file bytes exactly, and it neither changes the slot's quality nor
// counts an image as served.
TEST_F(InfoZoomTest, ZoomSendsTheStillUnchanged) {
    std::string still;
    ASSERT_TRUE(server::http::ReadFileBytes(StillPath(kMay12, kMay12Stills[3]), still));
    const std::int16_t quality = Slot(id).Quality;
    const std::uint32_t served = state_.ImagesServed;
    const Answer answer = Request(id, "/zoom.cgi");
    EXPECT_EQ(answer.status, "HTTP/1.0 200 OK");
    EXPECT_EQ(answer.contentType, "image/jpeg");
    EXPECT_EQ(answer.body, still);
    EXPECT_EQ(Slot(id).Quality, quality);
    EXPECT_EQ(state_.ImagesServed, served);

    // On a day without stills, the zoom answers the "nomore" placeholder image.
    LoadDay(id, kMay13);
    EXPECT_EQ(Request(id, "/zoom.cgi").body, PlaceholderBytes("icons/nomore.gif")) << "a day without stills";
}

// A recorder writes a still in pieces; until its last piece is there the zoom must not pass it on as a whole
// picture, but answer as for a still it cannot read.
TEST_F(InfoZoomTest, ZoomOfAStillBeingWrittenAnswersAsForAnUnreadableOne) {
    const std::string path = StillPath(kMay12, kMay12Stills[3]);
    std::string still;
    ASSERT_TRUE(server::http::ReadFileBytes(path, still));
    ASSERT_GT(still.size(), 4u);
    // Rewrites the fixture's still 3 in place with only its first size bytes, as a recorder part
    // way through writing would leave it.
    const auto writeStill = [&](std::size_t size) {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(still.data(), static_cast<std::streamsize>(size));
        ASSERT_TRUE(file.good());
    };
    const auto zoom = [&] {
        const Answer answer = Request(id, "/zoom.cgi");
        return answer.status + "|" + answer.contentType + "|" + answer.body;
    };

    // The answer for a missing file is the reference that every partial write must match.
    std::filesystem::remove(path);
    const std::string unreadable = zoom();

    // Half the file, and the file short by two bytes or by one, all count as unfinished; only the
    // full length is sent as the picture.
    for (const std::size_t written : {still.size() / 2, still.size() - 2, still.size() - 1}) {
        writeStill(written);
        EXPECT_EQ(zoom(), unreadable) << written << " of " << still.size() << " bytes written";
    }
    writeStill(still.size());
    EXPECT_EQ(Request(id, "/zoom.cgi").body, still) << "the finished still";
}

// With zoom not allowed, the endpoint answers 403 with an HTML refusal page instead of the still.
TEST_F(InfoZoomTest, ZoomForbidden) {
    state_.Config.ZoomAllow = kZoomNotAllowedBit;
    const std::string response = [&] {
        const Answer answer = Request(id, "/zoom.cgi");
        return answer.status + "|" + answer.contentType + "|" + answer.body;
    }();
    EXPECT_EQ(response,
              "HTTP/1.0 403 Forbidden|text/html|"
              "<HTML><HEAD><TITLE>Vistrel Web Playback</TITLE></HEAD><BODY BGCOLOR=\"#FFFFFF\">\r\n"
              "<img src=\"/webtitle.gif\" alt=\"Vistrel Web Playback\"><hr>"
              "<font face=\"arial\" size=\"3\" color=\"#000000\"><b>Image zoom is forbidden on this web playback "
              "server.</b></font>\r\n</body></html>\r\n");
}

}  // namespace
}  // namespace app::testing
