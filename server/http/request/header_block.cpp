/*
 * Finds where a growing receive buffer's header block ends, rescanning only its newest bytes, and
 * judges that block against the size limit.
 */
#include "server/http/request/header_block.h"

namespace server::http {

HeaderBlockScan ScanHeaderBlock(std::string_view buffer, std::size_t searchFrom, std::size_t limit) {
    constexpr std::string_view kTerminator = "\r\n\r\n";
    // Backs up three bytes so a terminator split across two reads is still found: searchFrom 10
    // starts the search at 7.
    std::size_t start = searchFrom > kTerminator.size() - 1 ? searchFrom - (kTerminator.size() - 1) : 0;
    std::size_t found = buffer.find(kTerminator, start);
    if (found != std::string_view::npos) {
        if (found + kTerminator.size() > limit) return {HeaderBlockScan::Outcome::TooLarge, 0};
        return {HeaderBlockScan::Outcome::Complete, found};
    }
    if (buffer.size() >= limit) return {HeaderBlockScan::Outcome::TooLarge, 0};
    return {HeaderBlockScan::Outcome::NeedMore, 0};
}

}  // namespace server::http
