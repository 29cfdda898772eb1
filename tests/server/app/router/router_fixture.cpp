/*
 * Builds the fixture site and runs the program inside the test process. WriteSite fills a temp
 * program folder with small data files and a pb.cfg built from SiteSettings. RouterTest::Start
 * writes that site, loads an app::ReplayHost that reads the test's now as its clock, and records
 * its listening port. OpenViewer fetches a playback page, and ViewerOfPage reads back the viewer
 * ID and Key the page was filled with.
 */
#include "tests/server/app/router/router_fixture.h"

#include <filesystem>
#include <regex>

#include "server/app/auth/password.h"

namespace router_testing {

namespace {

// Wraps a number in single spaces, so 10 becomes " 10 ", the form each numeric pb.cfg line is
// written in.
std::string Number(int value) {
    return " " + std::to_string(value) + " ";
}

}  // namespace

void WriteSite(const testing_support::TempFolder& app, const std::string& historyDir, const SiteSettings& settings) {
    std::filesystem::create_directories(app.Path("icons"));
    app.Write("icons/invalid.gif", std::string(kInvalidGif));
    app.Write("icons/blanktime.gif", std::string(kBlanktimeGif));
    app.Write("icons/nomore.gif", "GIF89a-nomore");
    app.Write("icons/pleasewait.gif", "GIF89a-pleasewait");
    app.Write("vistrel.gif", "GIF89a-vistrel");
    app.Write("webtitle.gif", "GIF89a-webtitle");
    app.Write("pleasewait.gif", "GIF89a-wait");
    app.Write("VistrelImage.class", kAppletBytes);
    app.Write("noauth.html", std::string(kNoAuthPage));
    app.Write("busy.html", std::string(kBusyPage));
    app.Write("notfound.html", "<p>[url] not here; [url]</p>");
    app.Write("stats.html",
              "feeds=$avfeeds;started=$sfcons;feed=$lfeed;active=$ccons;served=$sfimg;up=$uptime;"
              "perminute=$imgpm;table=$conninfo;again=$sfcons");
    // $FEED and $DATEFORM appear twice, and $ID and $KEY each follow a labelled copy, so a test
    // can see which occurrences get replaced; "ID=" and "KEY=" also anchor ViewerOfPage's pattern.
    const std::string playback = "|$Quality|$FEED|$FEED|ID=$ID;|$ID|KEY=$KEY;|$KEY|$DATEFORM|$DATEFORM|$DATEBLOCK|";
    app.Write("playback.html", "plain" + playback);
    app.Write("jplayback.html", "applet" + playback);
    // Lines of pb.cfg, each ending in CR LF: history folder, " 0 ", port, maximum connections,
    // history folder again, option word, scrambled password.
    app.Write("pb.cfg", historyDir + "\r\n 0 \r\n" + Number(settings.Port) + "\r\n" + Number(settings.MaxConnections) +
                            "\r\n" + historyDir + "\r\n" + Number(settings.OptionFlags) + "\r\n" +
                            app::ScramblePassword(settings.Password) + "\r\n");
}

PageViewer ViewerOfPage(const std::string& response) {
    // Without a match, such as on the busy page, the default PageViewer {-1, -1} is returned.
    static const std::regex kIdentity("ID=(-?[0-9]+);.*KEY=(-?[0-9]+);");
    std::smatch match;
    if (!std::regex_search(response, match, kIdentity)) return {};
    return {std::stoi(match[1]), std::stoi(match[2])};
}

void RouterTest::Start(const SiteSettings& settings) {
    WriteSite(app, history.Slashed(), settings);
    // The clock lambda captures this, so every later change a test makes to now is what the
    // program reads.
    host = std::make_unique<app::ReplayHost>(app.Slashed(), messages, [this] { return now; });
    ASSERT_TRUE(host->Load());
    ASSERT_NE(host->Server(), nullptr);
    port = host->Server()->Host(server::http::HTTPServer::kListeningSocket).LocalPort();
    ASSERT_NE(port, 0);
    // Start fails here when control 0 is not attached, before any test relies on a viewer control.
    ASSERT_TRUE(host->Controls()[0].Attached()) << "the playback control module was not found beside the tests";
}

PageViewer RouterTest::OpenViewer() {
    return ViewerOfPage(Request("/playback.html"));
}

}  // namespace router_testing
