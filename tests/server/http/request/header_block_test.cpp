/*
 * Tests ScanHeaderBlock, which looks for the first CRLF CRLF in a growing buffer, resuming near an
 * earlier scan position. It reports NeedMore, Complete with the length before the terminator, or
 * TooLarge once the limit is passed. A table covers the edge cases, and a second test feeds the
 * bytes one at a time.
 */
#include "server/http/request/header_block.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace server::http {
namespace {

using Outcome = HeaderBlockScan::Outcome;

struct ScanCase {
    const char* name;
    std::string buffer;
    std::size_t searchFrom;
    std::size_t limit;
    Outcome outcome;
    std::size_t requestLength;
};

TEST(ScanHeaderBlockTest, FindsFirstBlankLineWithinLimit) {
    // Worked limits: a 10-byte block with its terminator fits a limit of 10, but 11 bytes do not.
    // An unfinished 8-byte buffer under a limit of 9 still waits, but at 9 bytes it can no longer
    // finish within the limit.
    const std::vector<ScanCase> cases = {
        {"Empty", "", 0, 100, Outcome::NeedMore, 0},
        {"NoBlankLineYet", "GET / HTTP/1.0\r\n", 0, 100, Outcome::NeedMore, 0},
        {"Complete", "GET / HTTP/1.0\r\n\r\n", 0, 100, Outcome::Complete, 14},
        {"BodyAfterBlock", "P\r\n\r\nbody\r\n\r\n", 0, 100, Outcome::Complete, 1},
        {"BlankLineOnly", "\r\n\r\n", 0, 100, Outcome::Complete, 0},
        {"LoneLineFeedsDoNotCount", "GET\n\n\r\n\n", 0, 100, Outcome::NeedMore, 0},
        // The terminator straddles the previous scan's end: the last three old bytes are looked at again.
        {"TerminatorStraddlesPieces", "GET\r\n\r\n", 6, 100, Outcome::Complete, 3},
        {"TerminatorStartsAtOldEnd", "GET\r\n\r\n", 3, 100, Outcome::Complete, 3},
        {"BlockExactlyAtLimit", "GET /x\r\n\r\n", 0, 10, Outcome::Complete, 6},
        {"BlockOneByteOverLimit", "GET /xy\r\n\r\n", 0, 10, Outcome::TooLarge, 0},
        {"IncompleteOneByteUnderLimit", "GET /xyz", 0, 9, Outcome::NeedMore, 0},
        {"IncompleteAtLimit", "GET /xyz\r", 0, 9, Outcome::TooLarge, 0},
    };
    for (const ScanCase& c : cases) {
        HeaderBlockScan scan = ScanHeaderBlock(c.buffer, c.searchFrom, c.limit);
        EXPECT_EQ(scan.outcome, c.outcome) << c.name;
        EXPECT_EQ(scan.requestLength, c.requestLength) << c.name;
    }
}

TEST(ScanHeaderBlockTest, ByteByByteScanAgreesWithWholeScan) {
    const std::string request = "GET / HTTP/1.0\r\nHost: x\r\n\r\ntrailing";
    std::string buffer;
    HeaderBlockScan scan;
    for (char c : request) {
        // Each call passes the length before the newest byte as searchFrom, as a reader would
        // after each receive.
        std::size_t scanned = buffer.size();
        buffer.push_back(c);
        scan = ScanHeaderBlock(buffer, scanned, 1000);
        // The loop stops as soon as the terminator's last byte arrives, so the trailing bytes are
        // never appended.
        if (scan.outcome != Outcome::NeedMore) break;
    }
    EXPECT_EQ(scan.outcome, Outcome::Complete);
    EXPECT_EQ(scan.requestLength, ScanHeaderBlock(request, 0, 1000).requestLength);
    // find plus 4 is the buffer length at the moment the terminator completed.
    EXPECT_EQ(buffer.size(), request.find("\r\n\r\n") + 4);
}

}  // namespace
}  // namespace server::http
