/*
 * Formats one combined access-log line per table row from the peer address, the raw request, the
 * raw response and the bytes sent, at a fixed local time with its offset.
 */
#include <gtest/gtest.h>

#include "server/http/access_log/combined_log_line.h"

namespace {

using server::http::AnsweredRequest;
using server::http::CombinedLogLine;

// Offsets are seconds east of UTC: minus three and a half hours prints as -0330, plus nine hours
// as +0900.
constexpr platform::clock::LocalTimestamp kNewfoundland{2024, 2, 29, 23, 5, 9, -(3 * 3600 + 30 * 60)};
constexpr platform::clock::LocalTimestamp kTokyo{2025, 12, 1, 0, 0, 0, 9 * 3600};

struct Row {
    const char* name;
    const char* peer;
    const char* request;
    const char* response;
    std::size_t sent;
    platform::clock::LocalTimestamp at;
    const char* expected;
};

class CombinedLogLineTable : public testing::TestWithParam<Row> {};

TEST_P(CombinedLogLineTable, Formats) {
    const Row& row = GetParam();
    const AnsweredRequest answered{row.peer, {}, row.request, row.response, row.sent};
    EXPECT_EQ(CombinedLogLine(answered, row.at), row.expected);
}

// The size field counts only body bytes sent. In Whole, the 19-byte head "HTTP/1.0 200 OK" plus
// blank line leaves 23 - 19 = 4. In Escapes, 48 covers exactly the 431 head, so zero prints '-',
// as does any count ending inside the head. Header names match regardless of case, and malformed
// header lines before them leave Referer and User-Agent as '-'.
INSTANTIATE_TEST_SUITE_P(
    Table, CombinedLogLineTable,
    testing::Values(
        Row{"Whole", "10.0.0.7", "GET /a?b=1 HTTP/1.0\r\nReferer: http://r/\r\nuser-agent: UA 1",
            "HTTP/1.0 200 OK\r\n\r\nbody", 23, kNewfoundland,
            R"(10.0.0.7 - - [29/Feb/2024:23:05:09 -0330] "GET /a?b=1 HTTP/1.0" 200 4 "http://r/" "UA 1")"},
        Row{"HeadOnlySent", "10.0.0.7", "GET / HTTP/1.0", "HTTP/1.0 404 Not Found\r\n\r\nmissing", 10, kTokyo,
            R"(10.0.0.7 - - [01/Dec/2025:00:00:00 +0900] "GET / HTTP/1.0" 404 - "-" "-")"},
        Row{"PartOfTheBody", "", "GET / HTTP/1.0", "HTTP/1.0 200 OK\r\n\r\n0123456789", 23, kTokyo,
            R"(- - - [01/Dec/2025:00:00:00 +0900] "GET / HTTP/1.0" 200 4 "-" "-")"},
        Row{"NoStatusLine", "1.2.3.4", "GET / HTTP/1.0", "", 0, kTokyo,
            R"(1.2.3.4 - - [01/Dec/2025:00:00:00 +0900] "GET / HTTP/1.0" - - "-" "-")"},
        Row{"Escapes", "1.2.3.4", "GET /\"q\\\x7f\xe9 HTTP/1.0\r\nUser-Agent: a\"b\x1b",
            "HTTP/1.0 431 Request Header Fields Too Large\r\n\r\n", 48, kTokyo,
            R"(1.2.3.4 - - [01/Dec/2025:00:00:00 +0900] "GET /\"q\\\x7f\xe9 HTTP/1.0" 431 - "-" "a\"b\x1b")"},
        Row{"UnreadableHeaders", "1.2.3.4", "GET / HTTP/1.0\r\nX\r\nX\r\nUser-Agent: u", "HTTP/1.0 500 Error\r\n\r\n",
            21, kTokyo, R"(1.2.3.4 - - [01/Dec/2025:00:00:00 +0900] "GET / HTTP/1.0" 500 - "-" "-")"}),
    [](const testing::TestParamInfo<Row>& info) { return info.param.name; });

}  // namespace
