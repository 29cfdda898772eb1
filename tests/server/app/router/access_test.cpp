// Who gets what: public images, the password, the default page, not-found answers and the path guard.

#include "server/app/messages/user_messages.h"
#include "server/http/request/internal_error_response.h"
#include "tests/server/app/router/router_fixture.h"

namespace router_testing {
namespace {

// Option-word bit under which every request except the public images gets the 401 challenge in
// these tests.
constexpr int kNeedPass = 1;
// Option-word bit under which "/" answers the applet page, as RootIsTheAppletPageWithJavaViewer
// expects.
constexpr int kJavaViewer = 128;

const std::string kImageHead = "HTTP/1.0 200 OK\r\nContent-Type: image/gif\r\n\r\n";
const std::string kHtmlHead = "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n";
const std::string kNotFoundHead = "HTTP/1.0 404 Not Found\r\nContent-Type: text/html\r\n\r\n";
// The whole challenge: 401 headers with a Basic realm, then the fixture's noauth.html bytes as the
// body.
const std::string kAuthenticationRequired =
    "HTTP/1.0 401 Authorization Required\r\nContent-Type: text/html\r\nWWW-Authenticate: Basic "
    "realm=\"Security\"\r\n\r\n" +
    std::string(kNoAuthPage);

using AccessTest = RouterTest;

// The password is set, yet these paths are answered; IsPublicImagePath decides which paths skip
// the check.
TEST_F(AccessTest, PublicImagesNeedNoCredentials) {
    Start({.OptionFlags = kNeedPass, .Password = "secret"});
    EXPECT_EQ(Request("/icons/invalid.gif"), kImageHead + std::string(kInvalidGif));
    EXPECT_EQ(Request("/vistrel.gif"), kImageHead + "GIF89a-vistrel");
    EXPECT_EQ(Request("/webtitle.gif"), kImageHead + "GIF89a-webtitle");
    // The root "/pleasewait.gif" is served from the root file ("GIF89a-wait"), not from
    // icons/pleasewait.gif.
    EXPECT_EQ(Request("/pleasewait.gif"), kImageHead + "GIF89a-wait");
    // Everything else asks for the password, "/icons" without its slash included.
    EXPECT_EQ(Request("/stats.html"), kAuthenticationRequired);
    EXPECT_EQ(Request("/icons"), kAuthenticationRequired);
}

// One row of the credentials table; name becomes the test name suffix, and admitted picks which
// response must come back.
struct CredentialsCase {
    const char* name;
    std::string password;     // configured
    std::string headerLines;  // sent
    bool admitted;
};

class Credentials : public RouterTest, public testing::WithParamInterface<CredentialsCase> {};

// "/VistrelImage.class" is a protected file with known bytes, so an admitted request can be
// compared byte for byte.
TEST_P(Credentials, DecideBetweenThePageAndTheChallenge) {
    Start({.OptionFlags = kNeedPass, .Password = GetParam().password});
    const std::string response = Request("/VistrelImage.class", GetParam().headerLines);
    if (GetParam().admitted) {
        EXPECT_EQ(response, "HTTP/1.0 200 OK\r\nContent-Type: application/octet-stream\r\n\r\n" + kAppletBytes);
    } else {
        EXPECT_EQ(response, kAuthenticationRequired);
    }
}

// The full header line, name and CR LF included, ready to pass as headerLines.
std::string AuthorizationLine(const std::string& credentials) {
    return "Authorization: " + BasicAuthorization(credentials) + "\r\n";
}

// The rows pin the rule: the user name is ignored, text without a colon is taken whole as the
// password, the password starts after the first colon, it must match exactly ("secrets" fails),
// and "Authorization:" inside another header's value carries nothing.
INSTANTIATE_TEST_SUITE_P(
    Router, Credentials,
    testing::Values(CredentialsCase{"None", "secret", "", false},
                    CredentialsCase{"AnyUser", "secret", AuthorizationLine("whoever:secret"), true},
                    CredentialsCase{"EmptyUser", "secret", AuthorizationLine(":secret"), true},
                    CredentialsCase{"NoColon", "secret", AuthorizationLine("secret"), true},
                    CredentialsCase{"ColonInPassword", "se:cr:et", AuthorizationLine("me:se:cr:et"), true},
                    CredentialsCase{"WrongPassword", "secret", AuthorizationLine("me:secrets"), false},
                    CredentialsCase{"HeaderNameInTheUriOnly", "secret", "X-Note: Authorization: none\r\n", false}),
    [](const testing::TestParamInfo<CredentialsCase>& info) { return std::string(info.param.name); });

// Header names are not case-sensitive: any spelling of the name carries the credentials, and a wrong
// password stays wrong whatever the spelling.
TEST_F(AccessTest, AuthorizationHeaderNameInAnyLetterCase) {
    Start({.OptionFlags = kNeedPass, .Password = "secret"});
    const std::string applet = "HTTP/1.0 200 OK\r\nContent-Type: application/octet-stream\r\n\r\n" + kAppletBytes;
    for (const char* name : {"Authorization", "authorization", "AUTHORIZATION", "aUtHoRiZaTiOn"}) {
        const std::string header = std::string(name) + ": ";
        EXPECT_EQ(Request("/VistrelImage.class", header + BasicAuthorization("me:secret") + "\r\n"), applet) << name;
        EXPECT_EQ(Request("/VistrelImage.class", header + BasicAuthorization("me:secrets") + "\r\n"),
                  kAuthenticationRequired)
            << name;
    }
}

TEST_F(AccessTest, AuthorizationTextInTheUriIsNoCredentials) {
    Start({.OptionFlags = kNeedPass, .Password = "secret"});
    // substr(6) drops "Basic ", so the query holds only the encoded "u:secret" after a field named
    // "Authorization:".
    EXPECT_EQ(Request("/stats.html?Authorization:=" + BasicAuthorization("u:secret").substr(6)),
              kAuthenticationRequired);
}

// With no option bits, "/" answers playback.html, whose fixture body begins "plain|".
TEST_F(AccessTest, RootIsThePlainPlaybackPageByDefault) {
    Start();
    EXPECT_TRUE(BodyOf(Request("/")).starts_with("plain|"));
}

TEST_F(AccessTest, RootIsTheAppletPageWithJavaViewer) {
    Start({.OptionFlags = kJavaViewer});
    const std::string response = Request("/");
    EXPECT_TRUE(response.starts_with(kHtmlHead + "applet|")) << response;
}

// One not-found row; shownPath is the decoded and HTML-escaped path the page must show.
struct NotFoundCase {
    const char* name;
    std::string target;
    std::string shownPath;  // as the page must show it
};

class NotFound : public RouterTest, public testing::WithParamInterface<NotFoundCase> {};

TEST_P(NotFound, AnswersTheNotFoundPageWithThePathEscaped) {
    Start();
    // The fixture notfound.html is "<p>[url] not here; [url]</p>"; only its first [url] is
    // replaced, so the second stays literal.
    EXPECT_EQ(Request(GetParam().target), kNotFoundHead + "<p>" + GetParam().shownPath + " not here; [url]</p>");
}

// Paths are matched case-sensitively ("/Stats.html" is not the status page). The Markup row is
// decoded and then escaped: "%3C" becomes "<" and then "&lt;", "%22" becomes "&quot;", and the
// literal "&amp" becomes "&amp;amp". Encoded dots and "%5c" are decoded before the climbing check,
// as their shown paths prove.
INSTANTIATE_TEST_SUITE_P(Router, NotFound,
                         testing::Values(NotFoundCase{"OtherCase", "/Stats.html", "/Stats.html"},
                                         NotFoundCase{"IconsWithoutSlash", "/icons", "/icons"},
                                         NotFoundCase{"Markup", "/%3Cscript%3Ealert(%22x%22)&amp%3C/script%3E",
                                                      "/&lt;script&gt;alert(&quot;x&quot;)&amp;amp&lt;/script&gt;"},
                                         // Climbing out of the program folder: the settings file is never read.
                                         NotFoundCase{"ClimbingDots", "/icons/../pb.cfg", "/icons/../pb.cfg"},
                                         NotFoundCase{"ClimbingEncodedDots", "/icons/%2e%2e/pb.cfg",
                                                      "/icons/../pb.cfg"},
                                         NotFoundCase{"ClimbingBackslash", "/icons/..%5cpb.cfg", "/icons/..\\pb.cfg"},
                                         NotFoundCase{"ClimbingToTheFolder", "/..", "/.."}),
                         [](const testing::TestParamInfo<NotFoundCase>& info) { return std::string(info.param.name); });

// No credentials are sent, yet the answer is 404 rather than 401, so the climbing check runs
// first. " 0 " between CR LF pairs is a fragment of pb.cfg as WriteSite writes it, so finding it
// would mean the file was served.
TEST_F(AccessTest, ClimbingIsRefusedBeforeThePasswordIsAskedFor) {
    Start({.OptionFlags = kNeedPass, .Password = "secret"});
    const std::string response = Request("/icons/../pb.cfg");
    EXPECT_TRUE(response.starts_with(kNotFoundHead)) << response;
    EXPECT_EQ(response.find("\r\n 0 \r\n"), std::string::npos) << "the settings file leaked";
}

// "uniq" and "UNIQ" count as the same field, so field names are compared regardless of letter
// case.
TEST_F(AccessTest, DuplicatedQueryFieldGetsTheInternalErrorPage) {
    Start();
    EXPECT_EQ(Request("/stats.html?uniq=1&UNIQ=2"), server::http::InternalErrorResponse());
    // The program carries on.
    EXPECT_TRUE(Request("/stats.html").starts_with(kHtmlHead));
}

// The request method is not checked: a POST gets the same image a GET would.
TEST_F(AccessTest, EveryMethodIsAnsweredAlike) {
    Start();
    EXPECT_EQ(Exchange(port, "POST /vistrel.gif HTTP/1.0\r\n\r\n"), kImageHead + "GIF89a-vistrel");
}

// A second server holds the port first, so the ReplayHost built on that port cannot listen. Start
// is not used because its asserts need a listening server.
TEST_F(AccessTest, PortInUseIsReportedAndTheProgramRuns) {
    server::http::HTTPServer occupant;
    ASSERT_TRUE(occupant.Listen("0.0.0.0", 0));
    // Port 0 let the system choose; this reads back the port it chose.
    const std::uint16_t taken = occupant.Host(server::http::HTTPServer::kListeningSocket).LocalPort();

    WriteSite(app, history.Slashed(), {.Port = taken});
    host = std::make_unique<app::ReplayHost>(app.Slashed(), messages, [this] { return now; });
    // Load still succeeds; the failure shows only as exactly one ListenFailedMessage for that
    // port.
    ASSERT_TRUE(host->Load());
    EXPECT_EQ(messages.CountText(app::ListenFailedMessage(taken)), 1);
    host->TimerTick();  // still ticking
}

}  // namespace
}  // namespace router_testing
