// Feeds arbitrary bytes to the request parsing functions and to the receive path's header-block detection.
// Beyond not crashing, each function is held to properties any correct result has.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "server/http/request/header_block.h"
#include "server/http/request/request_parsing.h"

namespace {

using namespace server::http;

// Aborts the process when a property fails, so the fuzzer records the input as a crash; it does
// not depend on NDEBUG the way assert does.
void Require(bool holds) {
    if (!holds) std::abort();
}

void CheckURLDecode(std::string_view text) {
    std::string decoded = URLDecode(text);
    // Decoding may only shrink the text. Text holding no "%" and no "+" must come back byte for
    // byte.
    Require(decoded.size() <= text.size());
    if (text.find_first_of("%+") == std::string_view::npos) Require(decoded == text);
}

void CheckSplitUri(std::string_view uri) {
    UriParts parts = SplitUri(uri);
    // Folder and file are joined before decoding, so the text can be compared with the raw URI
    // and, once decoded, with the parsed path.
    std::string undecodedPath = parts.folder + parts.file;
    Require(parts.file.find('/') == std::string::npos);
    Require(parts.folder.empty() || parts.folder.back() == '/');
    Require(parts.path == URLDecode(undecodedPath));
    // Without a "?", folder and file make up the whole URI and the query is empty. Otherwise
    // folder, file, "?" and query rebuild it exactly: "a/b?x" can only split as folder "a/", file
    // "b", query "x".
    if (uri.find('?') == std::string_view::npos) {
        Require(undecodedPath == uri && parts.query.empty());
    } else {
        Require(undecodedPath + "?" + parts.query == uri);
    }
}

void CheckParseFields(std::string_view query) {
    try {
        QueryFields fields = ParseFields(query);
        // There is one field per "&"-separated piece, so "a=1&b=2" gives two and an empty query
        // gives none. A repeated key may throw DuplicateKeyError instead, which is accepted.
        std::size_t pairs =
            query.empty() ? 0 : 1 + static_cast<std::size_t>(std::count(query.begin(), query.end(), '&'));
        Require(fields.Count() == pairs);
    } catch (const DuplicateKeyError&) {}
}

void CheckParseHeaders(std::string_view request) {
    try {
        RequestHeaders headers = ParseHeaders(request);
        // The request line must sit under the empty key. Only the two listed exceptions are
        // tolerated; any other escapes uncaught and terminates the run.
        Require(std::holds_alternative<RequestLine>(headers.Item("")));
    } catch (const DuplicateKeyError&) {
    } catch (const ItemTypeMismatchError&) {}
}

// Arrival in two pieces must give the same answer as arrival in one.
void CheckHeaderBlock(std::string_view buffer, std::size_t split, std::size_t limit) {
    HeaderBlockScan whole = ScanHeaderBlock(buffer, 0, limit);
    // The cut falls anywhere from 0 up to the whole buffer. For a 10-byte buffer and split 200,
    // first is 200 % 11 = 2.
    std::size_t first = split % (buffer.size() + 1);
    HeaderBlockScan early = ScanHeaderBlock(buffer.substr(0, first), 0, limit);
    // The second scan resumes at the cut, as when more bytes arrive later. If the prefix alone
    // already gave an answer, that answer is kept.
    HeaderBlockScan scan =
        early.outcome == HeaderBlockScan::Outcome::NeedMore ? ScanHeaderBlock(buffer, first, limit) : early;
    if (early.outcome == HeaderBlockScan::Outcome::NeedMore) {
        Require(scan.outcome == whole.outcome && scan.requestLength == whole.requestLength);
    }
    // The first blank line fixes the expected outcome. The scan is Complete when its four bytes
    // fit the limit, and TooLarge when they don't or when limit bytes pass with none. Otherwise it
    // is NeedMore. With the terminator at 6 and limit 8, 6 + 4 > 8 gives TooLarge.
    std::size_t terminator = buffer.find("\r\n\r\n");
    switch (whole.outcome) {
        case HeaderBlockScan::Outcome::Complete:
            Require(whole.requestLength == terminator && terminator + 4 <= limit);
            break;
        case HeaderBlockScan::Outcome::TooLarge:
            Require(terminator == std::string_view::npos ? buffer.size() >= limit : terminator + 4 > limit);
            break;
        case HeaderBlockScan::Outcome::NeedMore:
            Require(terminator == std::string_view::npos && buffer.size() < limit);
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Inputs shorter than two bytes cannot supply the split and the limit, so they are skipped.
    if (size < 2) return 0;
    // The first two bytes choose where the header block is split and how small its limit is.
    std::size_t split = data[0];
    // Limits run from 4 to 1024 (4 + 255 * 4) in steps of 4, small enough that oversized header
    // blocks come up often.
    std::size_t limit = 4 + data[1] * 4;
    std::string_view text(reinterpret_cast<const char*>(data) + 2, size - 2);
    CheckURLDecode(text);
    CheckSplitUri(text);
    CheckParseFields(text);
    CheckParseHeaders(text);
    CheckHeaderBlock(text, split, limit);
    return 0;
}
