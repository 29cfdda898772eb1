#pragma once

#include <cstddef>
#include <string_view>

namespace server::http {

// Where a receive buffer stands after more bytes were appended to it.
struct HeaderBlockScan {
    enum class Outcome {
        NeedMore,  // no blank line yet, and there is still room for one
        Complete,  // the header block ends in the buffer
        TooLarge,  // the header block cannot end within the limit
    };
    Outcome outcome = Outcome::NeedMore;
    // When Complete: the length of the request text, i.e. the position of the first CR LF CR LF.
    std::size_t requestLength = 0;
};

// Looks for the first CR LF CR LF in `buffer`. `searchFrom` is the buffer's length at the previous scan
// (0 for the first): earlier bytes held no terminator, so only the last three of them are looked at again.
// `limit` bounds the header block including its CR LF CR LF: a block that would end past it is TooLarge.
HeaderBlockScan ScanHeaderBlock(std::string_view buffer, std::size_t searchFrom, std::size_t limit);

}  // namespace server::http
