/*
 * Tests the request parsing helpers. URLDecode turns plus signs and two-digit hex escapes into
 * bytes, and SplitUri cuts a URI into folder, file, decoded path and query. ParseFields builds
 * query fields from name=value pairs, and ParseHeaders turns a request into the request line plus
 * header entries in a keyed collection. Table-driven cases cover malformed escapes, empty pieces,
 * repeated names and binary bytes, and the remaining tests check which inputs throw.
 */
#include "server/http/request/request_parsing.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace server::http {
namespace {

using namespace std::string_literals;

struct DecodeCase {
    const char* name;
    std::string text;
    std::string expected;
};

TEST(URLDecodeTest, DecodesPlusAndHexEscapesOnce) {
    // An escape needs a percent sign followed by two hex digits of either case; anything shorter,
    // or with a non-hex digit as in %4g1, is copied unchanged. In %25%41 the first escape gives a
    // percent sign and the second gives A, so the output is %A.
    const std::vector<DecodeCase> cases = {
        {"Plain", "abc", "abc"},
        {"PlusInside", "a+b", "a b"},
        {"PlusAtEnd", "ab+", "ab "},  // a plus is decoded at every position, the last one included
        {"PlusAtStart", "+ab", " ab"},
        {"EscapedSpace", "a%20b", "a b"},
        {"LowerCaseHex", "%3d%3D", "=="},
        {"EscapeDecodedOnce", "%2541", "%41"},  // the result of an escape is never decoded again
        {"NotHex", "k%zz", "k%zz"},
        {"ShortAtEnd", "%4", "%4"},
        {"PercentAtEnd", "50%", "50%"},
        {"OneHexThenNot", "%4g1", "%4g1"},
        {"EscapedPercentThenEscape", "%25%41", "%A"},
        {"EscapedNul", "a%00b", "a\0b"s},
        {"HighByte", "%FF%e9", "\xFF\xE9"},
        {"EscapedPlusStaysPlus", "%2B", "+"},
        {"Empty", "", ""},
    };
    for (const DecodeCase& c : cases) {
        EXPECT_EQ(URLDecode(c.text), c.expected) << c.name;
    }
}

struct SplitCase {
    const char* name;
    std::string uri;
    UriParts expected;
};

TEST(SplitUriTest, SplitsFolderFileDecodedPathAndQuery) {
    // The folder ends at the last slash before the question mark, and the file is what follows it;
    // both keep their escapes. The path is the two joined and then URL-decoded, so plus signs
    // become spaces there. The query is everything after the first question mark, undecoded.
    const std::vector<SplitCase> cases = {
        {"EscapesOnlyDecodedInPath", "/a%20b/c%2Fd.html?x=1", {"/a%20b/", "c%2Fd.html", "/a b/c/d.html", "x=1"}},
        {"NoQuery", "/index.html", {"/", "index.html", "/index.html", ""}},
        {"Root", "/", {"/", "", "/", ""}},
        {"NoSlash", "file.cgi?a=b", {"", "file.cgi", "file.cgi", "a=b"}},
        {"FirstQuestionMarkSplits", "/p.cgi?a=1?b=2", {"/", "p.cgi", "/p.cgi", "a=1?b=2"}},
        {"SlashInQueryIgnored", "/x?y=/z", {"/", "x", "/x", "y=/z"}},
        {"EmptyQuery", "/a/b?", {"/a/", "b", "/a/b", ""}},
        {"OnlyQuery", "?q", {"", "", "", "q"}},
        {"PlusInPathDecoded", "/a+b/c+d", {"/a+b/", "c+d", "/a b/c d", ""}},
        {"Empty", "", {"", "", "", ""}},
    };
    for (const SplitCase& c : cases) {
        UriParts parts = SplitUri(c.uri);
        EXPECT_EQ(parts.folder, c.expected.folder) << c.name;
        EXPECT_EQ(parts.file, c.expected.file) << c.name;
        EXPECT_EQ(parts.path, c.expected.path) << c.name;
        EXPECT_EQ(parts.query, c.expected.query) << c.name;
    }
}

using Fields = std::vector<std::pair<std::string, std::string>>;

// Copies the fields into name and value pairs in collection order, so the expectations also check
// ordering.
Fields InOrder(const QueryFields& fields) {
    Fields entries;
    for (const auto& entry : fields) entries.emplace_back(entry.key, entry.item);
    return entries;
}

struct FieldsCase {
    const char* name;
    std::string query;
    Fields expected;
};

TEST(ParseFieldsTest, StoresDecodedValuesUnderUndecodedNames) {
    // Each pair is split at its first equals sign, and only the value is URL-decoded. A pair
    // without an equals sign gets an empty value, and a trailing ampersand yields a final pair
    // with an empty name and an empty value.
    const std::vector<FieldsCase> cases = {
        {"Empty", "", {}},
        {"PlusDecoded", "feed=Front+Door&quality=0", {{"feed", "Front Door"}, {"quality", "0"}}},
        {"FurtherEqualsKept", "k=a=b", {{"k", "a=b"}}},
        {"EscapedEquals", "k=a%3Db", {{"k", "a=b"}}},
        {"BadEscapeKept", "k=%zz", {{"k", "%zz"}}},
        {"ShortEscapeKept", "k=%4", {{"k", "%4"}}},
        {"NameNotDecoded", "a%20b=c%20d", {{"a%20b", "c d"}}},
        {"NoEqualsIsEmptyValue", "flag&x=1", {{"flag", ""}, {"x", "1"}}},
        {"NoEqualsNameUndecoded", "a+b", {{"a+b", ""}}},
        {"TrailingAmpersand", "a=1&b=2&", {{"a", "1"}, {"b", "2"}, {"", ""}}},
        {"EmptyValue", "a=", {{"a", ""}}},
        {"EmptyName", "=v", {{"", "v"}}},
        {"KeysKeepTheirCase", "ID=3&Key=x", {{"ID", "3"}, {"Key", "x"}}},
    };
    for (const FieldsCase& c : cases) {
        EXPECT_EQ(InOrder(ParseFields(c.query)), c.expected) << c.name;
    }
}

TEST(ParseFieldsTest, RepeatedNamesFailWithDuplicateKey) {
    // Keys are compared without letter case, so a and A clash. Every empty piece between
    // ampersands becomes an entry with the empty key, so two such pieces collide: a=1&& has two,
    // and a lone ampersand has one on each side.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"SameName", "a=1&a=2"}, {"OtherLetterCase", "a=1&A=2"}, {"TwoEmptyPairs", "a=1&&"},
        {"LoneAmpersand", "&"},  {"BareAndValued", "a&a=1"},
    };
    for (const auto& [name, query] : cases) {
        EXPECT_THROW(ParseFields(query), DuplicateKeyError) << name;
    }
}

using Headers = std::vector<std::pair<std::string, std::string>>;

// Every entry but the request line, in collection order.
Headers HeaderTexts(const RequestHeaders& headers) {
    Headers entries;
    for (const auto& entry : headers) {
        // The request line entry holds a RequestLine rather than a string, so get_if skips it.
        if (const auto* text = std::get_if<std::string>(&entry.item)) entries.emplace_back(entry.key, *text);
    }
    return entries;
}

struct HeadersCase {
    const char* name;
    std::string request;
    RequestLine requestLine;
    Headers headers;
};

TEST(ParseHeadersTest, SplitsRequestLineAndCollectsHeaders) {
    // The request line is split at every single space, so repeated or trailing spaces give empty
    // parts. Lines break only at CRLF, so a lone line feed stays inside a part. A header is cut at
    // its first colon: the value loses surrounding spaces but not tabs, the name keeps its
    // trailing space, and repeated names are joined with a comma and a space.
    const std::vector<HeadersCase> cases = {
        {"RequestLineOnly", "GET / HTTP/1.0", {"GET", "/", "HTTP/1.0"}, {}},
        {"ConsecutiveSpacesGiveEmptyParts", "GET  /x HTTP/1.0 ", {"GET", "", "/x", "HTTP/1.0", ""}, {}},
        {"EmptyRequest", "", {}, {}},
        {"ValueTrimmedNameNot",
         "GET / HTTP/1.0\r\nX-Y:   spaced   \r\nHost : h",
         {"GET", "/", "HTTP/1.0"},
         {{"X-Y", "spaced"}, {"Host ", "h"}}},
        {"OnlyFirstColonSplits", "GET / HTTP/1.0\r\nHost: a:80", {"GET", "/", "HTTP/1.0"}, {{"Host", "a:80"}}},
        {"TabsAreNotTrimmed", "GET / HTTP/1.0\r\nA:\tb\t", {"GET", "/", "HTTP/1.0"}, {{"A", "\tb\t"}}},
        {"RepeatedNameMerged",
         "GET / HTTP/1.0\r\nAccept: a\r\nAccept: b",
         {"GET", "/", "HTTP/1.0"},
         {{"Accept", "a, b"}}},
        // The merged entry is stored again: it moves to the end under the latest spelling.
        {"MergedEntryMovesAndTakesLatestCase",
         "GET / HTTP/1.0\r\naccept: a\r\nHost: h\r\nACCEPT: b",
         {"GET", "/", "HTTP/1.0"},
         {{"Host", "h"}, {"ACCEPT", "a, b"}}},
        {"LineWithoutColon", "GET / HTTP/1.0\r\nnonsense", {"GET", "/", "HTTP/1.0"}, {{"nonsense", ""}}},
        {"LoneLineFeedIsNotABreak", "GET / HTTP/1.0\nA: 1", {"GET", "/", "HTTP/1.0\nA:", "1"}, {}},
        {"BinaryBytesKept", "GET /\x80\xFF HTTP/1.0\r\nX: \x01"s, {"GET", "/\x80\xFF", "HTTP/1.0"}, {{"X", "\x01"}}},
    };
    for (const HeadersCase& c : cases) {
        RequestHeaders headers = ParseHeaders(c.request);
        // Every case, the empty request included, has an entry under the empty key; std::get
        // throws if that entry holds a string instead of a RequestLine.
        EXPECT_EQ(std::get<RequestLine>(headers.Item("")), c.requestLine) << c.name;
        EXPECT_EQ(HeaderTexts(headers), c.headers) << c.name;
    }
}

TEST(ParseHeadersTest, HeaderLookupIgnoresLetterCase) {
    RequestHeaders headers = ParseHeaders("GET / HTTP/1.0\r\nAuthorization: Basic eDp5");
    EXPECT_EQ(std::get<std::string>(headers.Item("authorization")), "Basic eDp5");
    EXPECT_THROW(headers.Item("Cookie"), MissingKeyError);
}

TEST(ParseHeadersTest, RepeatedColonLessLineFailsWithDuplicateKey) {
    // A colon-less line becomes a key with an empty value, and abc and ABC are the same key.
    // Unlike a named header, the second one is not merged but rejected.
    EXPECT_THROW(ParseHeaders("GET / HTTP/1.0\r\nabc\r\nABC"), DuplicateKeyError);
    // An empty line is colon-less too, and its key "" is the request line's.
    EXPECT_THROW(ParseHeaders("GET / HTTP/1.0\r\n\r\nA: 1"), DuplicateKeyError);
}

TEST(ParseHeadersTest, HeaderNamedEmptyCannotMergeIntoRequestLine) {
    // A line starting with a colon has the empty name, so it would merge into the request line
    // entry. That entry holds a RequestLine rather than text, so the merge throws
    // ItemTypeMismatchError.
    EXPECT_THROW(ParseHeaders("GET / HTTP/1.0\r\n: x"), ItemTypeMismatchError);
}

}  // namespace
}  // namespace server::http
