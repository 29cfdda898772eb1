#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "server/http/request/keyed_collection.h"

// Turns the header block the server delivers into the pieces the router needs. Text is bytes: every
// function takes and returns one char per byte and never interprets an encoding. No state is kept.
namespace server::http {

// The request line split at every single space: normally method, URI, protocol version.
using RequestLine = std::vector<std::string>;
// The item under the empty key "" is the RequestLine; every other item is a text.
using HeaderItem = std::variant<std::string, RequestLine>;
using RequestHeaders = KeyedCollection<HeaderItem>;
using QueryFields = KeyedCollection<std::string>;

// A header line named "" would have to be merged into the request line item, which is not a text.
class ItemTypeMismatchError : public KeyedCollectionError {
public:
    ItemTypeMismatchError() : KeyedCollectionError("a header named \"\" cannot merge into the request line") {}
};

// Lines are separated by CR LF. The first line goes under "" as a RequestLine. A later line with a colon
// adds its value (spaces trimmed at both ends) under its name (untrimmed); a repeated name, in any letter
// case, joins the values with ", " and the entry moves to the end under the latest spelling. A later line
// without a colon is stored as "" under the whole line. Throws DuplicateKeyError for a repeated colon-less
// line and ItemTypeMismatchError for a header named "". The empty text gives an empty request line.
RequestHeaders ParseHeaders(std::string_view request);

struct UriParts {
    std::string folder;  // up to and including the last "/" before any "?", undecoded; empty without "/"
    std::string file;    // after that "/" up to the "?", undecoded
    std::string path;    // everything before the first "?", URL-decoded
    std::string query;   // everything after the first "?", undecoded
};
UriParts SplitUri(std::string_view uri);

// Splits at every "&". "name=value" stores URLDecode(value) under the undecoded name (the value may hold
// further "="); a pair without "=" stores "" under its whole text, an empty pair included. The empty
// query gives an empty collection. Throws DuplicateKeyError when a name repeats in any letter case (two
// empty pairs count as a repeat).
QueryFields ParseFields(std::string_view query);

// "+" becomes a space; "%" and two hexadecimal digits become that byte (NUL included), and the result is
// never decoded again ("%2541" gives "%41"). A "%" without two hexadecimal digits stays as it is.
std::string URLDecode(std::string_view text);

}  // namespace server::http
