/*
 * Formats one answered request as a combined log line. The header block is parsed only for Referer
 * and User-Agent. The first lines of the request and of the response give the request field and
 * the status. The length of the response's head turns the bytes sent into a body count. Every text
 * the client supplied passes through Escaped before it is written.
 */
#include "server/http/access_log/combined_log_line.h"

#include <array>
#include <cstdio>
#include <optional>
#include <variant>

#include "server/http/request/request_parsing.h"

namespace server::http {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kHeadEnd = "\r\n\r\n";

// With no CRLF, find gives npos and the whole text is the first line.
std::string_view FirstLine(std::string_view text) {
    return text.substr(0, text.find(kLineEnd));
}

std::string Escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte >= 0x7f) {
            // A tab (0x09) becomes "\x09": four characters plus the terminating NUL fill the
            // five-byte buffer.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", byte);
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

std::string Quoted(std::optional<std::string_view> text) {
    return text ? "\"" + Escaped(*text) + "\"" : "\"-\"";
}

// A header that is present but not held as a single string is treated as absent.
std::optional<std::string> HeaderValue(const RequestHeaders& headers, std::string_view name) {
    if (!headers.Contains(name)) return std::nullopt;
    const auto* value = std::get_if<std::string>(&headers.Item(name));
    if (!value) return std::nullopt;
    return *value;
}

std::string Timestamp(const platform::clock::LocalTimestamp& at) {
    static constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // An out-of-range month is shown as Jan instead of indexing outside the table.
    const int month = at.month >= 1 && at.month <= 12 ? at.month : 1;
    // Example: an offset of -19800 s is 330 minutes, printed as "-0530".
    const int offsetMinutes = (at.utcOffsetSeconds < 0 ? -at.utcOffsetSeconds : at.utcOffsetSeconds) / 60;
    char text[64];
    std::snprintf(text, sizeof text, "[%02d/%s/%04d:%02d:%02d:%02d %c%02d%02d]", at.day, kMonths[month - 1], at.year,
                  at.hour, at.minute, at.second, at.utcOffsetSeconds < 0 ? '-' : '+', offsetMinutes / 60,
                  offsetMinutes % 60);
    return text;
}

// The three-digit code of "HTTP/x.y NNN reason"; "-" for anything else.
std::string StatusOf(std::string_view response) {
    const std::string_view statusLine = FirstLine(response);
    const auto space = statusLine.find(' ');
    if (!statusLine.starts_with("HTTP/") || space == std::string_view::npos) return "-";
    const std::string_view code = statusLine.substr(space + 1, 3);
    const bool digits = code.size() == 3 && code.find_first_not_of("0123456789") == std::string_view::npos;
    // Example: "HTTP/1.0 200 OK" has its space at 8, the code "200" and a space at 12, giving
    // "200". "HTTP/1.0 2000" gives "-".
    const bool ends = statusLine.size() == space + 4 || statusLine[space + 4] == ' ';
    return digits && ends ? std::string(code) : "-";
}

std::string BodyBytesSent(std::string_view response, std::size_t sent) {
    // Example: a 40-byte head and 140 bytes sent give "100". With no blank line the whole response
    // counts as head, so any send gives "-".
    const auto headEnd = response.find(kHeadEnd);
    const std::size_t head = headEnd == std::string_view::npos ? response.size() : headEnd + kHeadEnd.size();
    return sent > head ? std::to_string(sent - head) : "-";
}

}  // namespace

std::string CombinedLogLine(const AnsweredRequest& answered, const platform::clock::LocalTimestamp& at) {
    RequestHeaders headers;
    try {
        headers = ParseHeaders(answered.request);
    } catch (const KeyedCollectionError&) {
        // A header block the router could not read either: its line is logged without the two headers.
    }
    const std::optional<std::string> referrer = HeaderValue(headers, "Referer");
    const std::optional<std::string> userAgent = HeaderValue(headers, "User-Agent");

    std::string line = answered.peerAddress.empty() ? "-" : Escaped(answered.peerAddress);
    // The identity and user fields are always "-".
    line += " - - ";
    line += Timestamp(at);
    line += ' ';
    line += Quoted(FirstLine(answered.request));
    line += ' ';
    line += StatusOf(answered.response);
    line += ' ';
    line += BodyBytesSent(answered.response, answered.sent);
    line += ' ';
    line += Quoted(referrer);
    line += ' ';
    line += Quoted(userAgent);
    return line;
}

}  // namespace server::http
