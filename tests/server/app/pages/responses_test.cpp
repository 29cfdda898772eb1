/*
 * Checks the fixed HTTP/1.0 head each response builder puts before its body, byte for byte. It
 * also checks NotFoundResponse, which puts the HTML-escaped path into the template's first "[url]"
 * and returns an empty string when there is no such place.
 */
#include <gtest/gtest.h>

#include "server/app/pages/responses.h"

namespace {

using namespace std::string_literals;

// Binary bodies travel byte for byte: code 0, CR LF and high bytes included.
const std::string kBody = "GIF89a\0\r\n\xFF"s;

// build takes the body and returns the whole response; head is the exact text expected before the
// body.
struct Row {
    const char* name;
    std::string (*build)(std::string_view);
    std::string head;
};

class ResponseKinds : public testing::TestWithParam<Row> {};

TEST_P(ResponseKinds, ExactBytes) {
    // The body must follow the head unchanged, so the NUL byte in kBody shows the builders do not
    // stop at byte zero.
    EXPECT_EQ(GetParam().build(kBody), GetParam().head + kBody);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ResponseKinds,
    testing::Values(Row{"StaticImage", app::StaticImageResponse, "HTTP/1.0 200 OK\r\nContent-Type: image/gif\r\n\r\n"},
                    Row{"AuthenticationRequired", app::AuthenticationRequiredResponse,
                        "HTTP/1.0 401 Authorization Required\r\nContent-Type: text/html\r\n"
                        "WWW-Authenticate: Basic realm=\"Security\"\r\n\r\n"},
                    Row{"HtmlPage", app::HtmlPageResponse, "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n"},
                    Row{"AppletClass", app::AppletClassResponse,
                        "HTTP/1.0 200 OK\r\nContent-Type: application/octet-stream\r\n\r\n"},
                    Row{"Frame", app::FrameResponse, "HTTP/1.0 200 OK\r\nContent-Type: image/jpeg\r\n\r\n"}),
    [](const testing::TestParamInfo<Row>& info) { return info.param.name; });

TEST(ResponseKinds, EmptyBodyKeepsStatusAndHeaders) {
    EXPECT_EQ(app::HtmlPageResponse(""), "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n");
}

TEST(NotFoundResponse, FillsTheFirstUrlOnly) {
    // Only the first "[url]" is filled; the second stays as written.
    EXPECT_EQ(app::NotFoundResponse("<p>[url] missing; [url]</p>", "/Stats.html"),
              "HTTP/1.0 404 Not Found\r\nContent-Type: text/html\r\n\r\n<p>/Stats.html missing; [url]</p>");
}

TEST(NotFoundResponse, EscapesMarkupInThePath) {
    // All four of <, >, " and & become entities, so the path cannot add markup to the page.
    EXPECT_EQ(app::NotFoundResponse("[url]", "/<script>alert(\"x\")&</script>"),
              "HTTP/1.0 404 Not Found\r\nContent-Type: text/html\r\n\r\n"
              "/&lt;script&gt;alert(&quot;x&quot;)&amp;&lt;/script&gt;");
}

TEST(NotFoundResponse, NothingWithoutAPlaceForThePath) {
    EXPECT_EQ(app::NotFoundResponse("<p>gone</p>", "/x"), "");
    EXPECT_EQ(app::NotFoundResponse("", "/x"), "");  // the template could not be read
}

}  // namespace
