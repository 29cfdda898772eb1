/*
 * Splits a raw header block into CR LF lines, files the space-split request line under the empty
 * key and later lines under their names, and breaks a URI into folder, file, decoded path and
 * query. Query values and the path are percent-decoded here, and every stored piece is copied out
 * of the input views, so the results outlive the text they came from.
 */
#include "server/http/request/request_parsing.h"

#include <utility>

namespace server::http {
namespace {

// Every piece between separators, empty pieces included; the empty text has no pieces at all.
std::vector<std::string_view> SplitAt(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> pieces;
    // An empty text yields no pieces, so ParseHeaders then stores an empty request line.
    if (text.empty()) return pieces;
    std::size_t start = 0;
    for (;;) {
        std::size_t found = text.find(separator, start);
        if (found == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, found - start));
        // Resuming just past the separator makes adjacent separators give empty pieces: "a  b"
        // split at " " gives a, an empty piece, then b.
        start = found + separator.size();
    }
}

std::string_view TrimSpaces(std::string_view text) {
    std::size_t first = text.find_first_not_of(' ');
    // Empty or all-space text trims to empty; otherwise find_last_not_of is bound to find the same
    // non-space byte or a later one.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

void AddHeader(RequestHeaders& headers, std::string_view name, std::string_view value) {
    if (!headers.Contains(name)) {
        headers.Add(std::string(name), std::string(value));
        return;
    }
    // Removing and re-adding moves the merged entry to the end, under the spelling of the newest
    // line.
    HeaderItem stored = headers.Remove(name);
    auto* text = std::get_if<std::string>(&stored);
    if (text == nullptr) {
        throw ItemTypeMismatchError();
    }
    text->append(", ").append(value);
    headers.Add(std::string(name), std::move(stored));
}

}  // namespace

RequestHeaders ParseHeaders(std::string_view request) {
    RequestHeaders headers;
    std::vector<std::string_view> lines = SplitAt(request, "\r\n");
    RequestLine requestLine;
    if (!lines.empty()) {
        for (std::string_view part : SplitAt(lines.front(), " ")) requestLine.emplace_back(part);
    }
    headers.Add("", std::move(requestLine));
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) {
            // An empty line here has the key "", which already holds the request line, so Add
            // throws DuplicateKeyError.
            headers.Add(std::string(line), std::string());
            continue;
        }
        AddHeader(headers, line.substr(0, colon), TrimSpaces(line.substr(colon + 1)));
    }
    return headers;
}

UriParts SplitUri(std::string_view uri) {
    std::string_view path = uri;
    std::string_view query;
    if (std::size_t mark = uri.find('?'); mark != std::string_view::npos) {
        path = uri.substr(0, mark);
        query = uri.substr(mark + 1);
    }
    std::size_t slash = path.rfind('/');
    // Example: "/a/b%20c.htm?x=1" gives folder "/a/", file "b%20c.htm", path "/a/b c.htm" and
    // query "x=1"; the rfind looks only before the "?".
    std::size_t folderLength = slash == std::string_view::npos ? 0 : slash + 1;
    return UriParts{std::string(path.substr(0, folderLength)), std::string(path.substr(folderLength)), URLDecode(path),
                    std::string(query)};
}

QueryFields ParseFields(std::string_view query) {
    QueryFields fields;
    for (std::string_view pair : SplitAt(query, "&")) {
        std::size_t equals = pair.find('=');
        if (equals == std::string_view::npos) {
            fields.Add(std::string(pair), std::string());
        } else {
            fields.Add(std::string(pair.substr(0, equals)), URLDecode(pair.substr(equals + 1)));
        }
    }
    return fields;
}

std::string URLDecode(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            decoded.push_back(' ');
        } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            decoded.push_back(static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
            // Skipping both digits here, plus the loop's own increment, means decoded bytes are
            // never read again.
            i += 2;
        } else {
            decoded.push_back(c);
        }
    }
    return decoded;
}

}  // namespace server::http
