// Places given back: a page's "/release.cgi" frees its viewer at once, and "/places.json" tells the busy page
// how many places are taken and when the first frees up.

#include "tests/server/app/router/router_fixture.h"

namespace router_testing {
namespace {

const std::string kJsonHead = "HTTP/1.0 200 OK\r\nContent-Type: application/json\r\n\r\n";
const std::string kImageHead = "HTTP/1.0 200 OK\r\nContent-Type: image/gif\r\n\r\n";

std::string Of(const PageViewer& viewer) {
    return "ID=" + std::to_string(viewer.ID) + "&Key=" + std::to_string(viewer.Key);
}

using PlacesTest = RouterTest;

TEST_F(PlacesTest, AReleasedViewerIsGoneAndItsPlaceFreeAtOnce) {
    Start({.MaxConnections = 2});
    const PageViewer first = OpenViewer();
    const PageViewer second = OpenViewer();
    ASSERT_EQ(BodyOf(Request("/playback.html")), kBusyPage);

    // A wrong Key frees nothing: the request names no viewer.
    EXPECT_EQ(Request("/release.cgi?ID=" + std::to_string(first.ID) + "&Key=" + std::to_string(first.Key + 1)),
              kImageHead + std::string(kInvalidGif));
    EXPECT_TRUE(State().ViewerTable[static_cast<std::size_t>(first.ID)].InUse);

    EXPECT_EQ(Request("/release.cgi?" + Of(first)), kJsonHead + "{\"released\":true}");
    EXPECT_FALSE(State().ViewerTable[static_cast<std::size_t>(first.ID)].InUse);
    EXPECT_EQ(Request("/info.cgi?" + Of(first)), kImageHead + std::string(kInvalidGif)) << "its ID and Key are void";
    EXPECT_TRUE(Request("/nosuch.cgi?" + Of(second)).starts_with("HTTP/1.0 404")) << "the other viewer lives on";
    EXPECT_EQ(OpenViewer().ID, first.ID) << "the place is handed out again";
}

TEST_F(PlacesTest, PlacesSayWhenTheFirstFreesUp) {
    Start({.MaxConnections = 2});
    EXPECT_EQ(Request("/places.json"), kJsonHead + "{\"places\":2,\"inUse\":0,\"free\":2,\"nextFreeSeconds\":0}");
    const PageViewer older = OpenViewer();
    now += 120'000;
    OpenViewer();
    EXPECT_EQ(BodyOf(Request("/places.json")), "{\"places\":2,\"inUse\":2,\"free\":0,\"nextFreeSeconds\":481}")
        << "the older viewer, idle two minutes, frees its place in eight (and the tick after)";

    now += 60'000;
    Request("/nosuch.cgi?" + Of(older));  // used again: its ten minutes start afresh
    EXPECT_EQ(BodyOf(Request("/places.json")), "{\"places\":2,\"inUse\":2,\"free\":0,\"nextFreeSeconds\":541}");
}

TEST_F(PlacesTest, PlacesNeedThePasswordLikeTheStatusPage) {
    Start({.OptionFlags = 1, .Password = "gate"});
    EXPECT_TRUE(Request("/places.json").starts_with("HTTP/1.0 401"));
    EXPECT_TRUE(
        Request("/places.json", "Authorization: " + BasicAuthorization("x:gate") + "\r\n").starts_with(kJsonHead));
}

}  // namespace
}  // namespace router_testing
