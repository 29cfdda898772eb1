/*
 * Exercises platform::jpeg's record-based reader and writer against files made by the fixtures.
 * Each test fills a CoreProperties record in order: first Init, optionally with shared
 * SpareCodecs; then a parameters read of JPGFile, which reports width, height and channels; then
 * PointAt aims the record at caller-owned Rows memory before a whole-image read or write. Results
 * are checked against the known quadrant colours and untouched guard bytes. Encoded output is also
 * checked with an independent TurboJPEG decode.
 */
#include "platform/jpeg/jpeg_library.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/platform/jpeg/jpeg_fixtures.h"

namespace jpeg = platform::jpeg;
using imaging_test::Bgr;
using imaging_test::Kind;
using imaging_test::TempDir;

namespace {

// Pixel memory with guard bytes in every pad so that a write past a row's pixels shows.
struct Rows {
    // Every byte, pads included, starts as 0xAB. The stride is width*3+pad, so width 90 with pad 2
    // gives 272-byte rows.
    Rows(int width, int height, int pad) : width(width), height(height), pad(pad), bytes(Stride() * height, 0xAB) {}
    size_t Stride() const { return static_cast<size_t>(width) * 3 + pad; }
    // memoryRow counts rows in memory order, not picture order, so callers map top and bottom
    // themselves when rows are bottom-up.
    Bgr At(int memoryRow, int x) const {
        const unsigned char* p = &bytes[memoryRow * Stride() + x * 3];
        return {p[0], p[1], p[2]};
    }
    // Only the pad bytes after each row's pixels are checked. A write that runs past any row's
    // pixels changes one of them.
    bool PadsUntouched() const {
        for (int row = 0; row < height; ++row) {
            for (int i = 0; i < pad; ++i) {
                if (bytes[row * Stride() + width * 3 + i] != 0xAB) return false;
            }
        }
        return true;
    }
    int width, height, pad;
    std::vector<unsigned char> bytes;
};

// Init is checked with EXPECT rather than ASSERT, because ASSERT cannot be used in a function that
// returns a value. A failing Init is recorded, but the read still runs.
jpeg::Status ReadParameters(jpeg::CoreProperties& p, const std::string& path, jpeg::SpareCodecs* spares = nullptr) {
    EXPECT_EQ(jpeg::Init(p, spares), jpeg::kOk);
    p.JPGFile = path.c_str();
    return jpeg::Read(p, jpeg::ReadMode::kFileParameters);
}

// A negative DIBHeight asks for bottom-up rows. With height 16, the picture's top row lands in
// memory row 15.
void PointAt(jpeg::CoreProperties& p, Rows& rows, bool bottomUp) {
    p.DIBBytes = rows.bytes.data();
    p.DIBWidth = rows.width;
    p.DIBHeight = bottomUp ? -rows.height : rows.height;
    p.DIBPadBytes = rows.pad;
}

}  // namespace

// Both stills are 90x16. Only the channel count should differ, 3 against 1.
TEST(JpegLibrary, ReadsParametersOfColourAndGreyscaleFiles) {
    TempDir dir;
    struct Case {
        const char* name;
        Kind kind;
        int channels;
    } cases[] = {{"colour", Kind::kColour, 3}, {"greyscale", Kind::kGreyscale, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path =
            dir.Write(std::string(c.name) + ".jpg", imaging_test::MakeQuadrantJpeg(90, 16, c.kind));
        jpeg::CoreProperties p;
        ASSERT_EQ(ReadParameters(p, path), jpeg::kOk);
        EXPECT_EQ(p.JPGWidth, 90);
        EXPECT_EQ(p.JPGHeight, 16);
        EXPECT_EQ(p.JPGChannels, c.channels);
    }
}

// The sign of DIBHeight picks the row order; the pitch keeps the pad bytes out of the picture.
TEST(JpegLibrary, DecodesStraightIntoPaddedRowsInEitherOrder) {
    TempDir dir;
    const std::string path = dir.Write("still.jpg", imaging_test::MakeQuadrantJpeg(90, 16));
    for (const bool bottomUp : {true, false}) {
        SCOPED_TRACE(bottomUp ? "bottom-up" : "top-down");
        jpeg::CoreProperties p;
        ASSERT_EQ(ReadParameters(p, path), jpeg::kOk);
        Rows rows(90, 16, 2);
        PointAt(p, rows, bottomUp);
        ASSERT_EQ(jpeg::Read(p, jpeg::ReadMode::kFileWholeImage), jpeg::kOk);
        // Memory row 15 holds the picture's top when rows are bottom-up, and row 0 holds it when
        // they are top-down. Columns 0 and 89 are the outermost pixels of the left and right
        // quadrants.
        const int top = bottomUp ? 15 : 0, bottom = bottomUp ? 0 : 15;
        EXPECT_TRUE(imaging_test::Near(rows.At(top, 0), imaging_test::kTopLeft));
        EXPECT_TRUE(imaging_test::Near(rows.At(top, 89), imaging_test::kTopRight));
        EXPECT_TRUE(imaging_test::Near(rows.At(bottom, 0), imaging_test::kBottomLeft));
        EXPECT_TRUE(imaging_test::Near(rows.At(bottom, 89), imaging_test::kBottomRight));
        EXPECT_TRUE(rows.PadsUntouched());
    }
}

// Each case gives the status of the parameters read and, only when that succeeds, of the
// whole-image read. The second status of a failing case is never compared.
TEST(JpegLibrary, ReportsEachKindOfUnreadableFile) {
    TempDir dir;
    // Cutting at 40 bytes falls inside the header, while the half cut and the size-2 cut are
    // expected to keep a readable header. The size-2 cut drops just the two-byte end-of-image
    // marker.
    const std::string still = imaging_test::MakeBusyJpeg(160, 120);
    struct Case {
        const char* name;
        std::string path;
        jpeg::Status parameters;  // status of the first read
        jpeg::Status image;       // status of the second, when the first succeeds
    } cases[] = {
        {"missing file", dir.File("absent.jpg"), jpeg::kCannotOpenFile, jpeg::kOk},
        {"folder", dir.Path(), jpeg::kCannotOpenFile, jpeg::kOk},
        {"empty file", dir.Write("empty.jpg", ""), jpeg::kNotJpeg, jpeg::kOk},
        {"text file", dir.Write("text.jpg", "GIF89a not a jpeg at all"), jpeg::kNotJpeg, jpeg::kOk},
        {"cut inside the header", dir.Write("head.jpg", still.substr(0, 40)), jpeg::kNotJpeg, jpeg::kOk},
        {"cut half way", dir.Write("half.jpg", still.substr(0, still.size() / 2)), jpeg::kOk, jpeg::kIncompleteData},
        {"end marker missing", dir.Write("noend.jpg", still.substr(0, still.size() - 2)), jpeg::kOk,
         jpeg::kIncompleteData},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        jpeg::CoreProperties p;
        ASSERT_EQ(ReadParameters(p, c.path), c.parameters);
        if (c.parameters != jpeg::kOk) continue;
        // Rows sized from the reported dimensions with no pad leave incomplete data as the only
        // reason for the whole-image read to fail.
        Rows rows(p.JPGWidth, p.JPGHeight, 0);
        PointAt(p, rows, true);
        EXPECT_EQ(jpeg::Read(p, jpeg::ReadMode::kFileWholeImage), c.image);
    }
}

// Each block breaks one precondition of Read and expects kInvalidArgument: a whole-image read
// before any parameters read, a DIBWidth short of the file's width, and a read on a record Init
// never touched.
TEST(JpegLibrary, RefusesAWholeImageReadThatDoesNotMatchTheFile) {
    TempDir dir;
    const std::string path = dir.Write("still.jpg", imaging_test::MakeQuadrantJpeg(90, 16));
    Rows rows(90, 16, 2);
    {
        SCOPED_TRACE("no parameters read first");
        jpeg::CoreProperties p;
        ASSERT_EQ(jpeg::Init(p), jpeg::kOk);
        p.JPGFile = path.c_str();
        PointAt(p, rows, true);
        EXPECT_EQ(jpeg::Read(p, jpeg::ReadMode::kFileWholeImage), jpeg::kInvalidArgument);
    }
    {
        SCOPED_TRACE("rows narrower than the picture");
        jpeg::CoreProperties p;
        ASSERT_EQ(ReadParameters(p, path), jpeg::kOk);
        PointAt(p, rows, true);
        // One pixel short of the file's 90 columns.
        p.DIBWidth = 89;
        EXPECT_EQ(jpeg::Read(p, jpeg::ReadMode::kFileWholeImage), jpeg::kInvalidArgument);
    }
    {
        SCOPED_TRACE("no record initialised");
        jpeg::CoreProperties p;
        EXPECT_EQ(jpeg::Read(p, jpeg::ReadMode::kFileParameters), jpeg::kInvalidArgument);
    }
}

// TurboJPEG writes into a fixed buffer up to its worst case; a smaller room must be refused before
// anything is written.
TEST(JpegLibrary, WritesOnlyIntoRoomOfTheWorstCase) {
    for (const int side : {1, 7, 90}) {
        SCOPED_TRACE(side);
        // Sides 1, 7 and 90 give 3, 21 and 270 bytes of pixels per row. The pad (4 - side*3 % 4) %
        // 4 rounds each row up to a multiple of four: pads of 1, 3 and 2.
        Rows rows(side, side, (4 - side * 3 % 4) % 4);
        const auto worstCase = static_cast<int32_t>(jpeg::WorstCaseJpegSize(side, side));
        // Sixteen spare bytes of 0x5A past the worst case show whether the writer goes beyond the
        // room it was given.
        std::vector<unsigned char> out(worstCase + 16, 0x5A);
        // One byte short of the worst case must be refused, and exactly the worst case accepted,
        // whatever size the encoding would really take.
        for (const int32_t room : {worstCase - 1, worstCase}) {
            jpeg::CoreProperties p;
            ASSERT_EQ(jpeg::Init(p), jpeg::kOk);
            PointAt(p, rows, true);
            p.JPGWidth = p.JPGHeight = side;
            p.JPGBytes = out.data();
            p.JPGSizeBytes = room;
            p.jquality = 65;
            const jpeg::Status status = jpeg::Write(p, jpeg::WriteMode::kBufferWholeImage);
            if (room < worstCase) {
                EXPECT_EQ(status, jpeg::kBufferTooSmall);
                // On refusal the size is left as given and the first byte keeps its fill, so
                // nothing was written.
                EXPECT_EQ(p.JPGSizeBytes, room);
                EXPECT_EQ(out[0], 0x5A);
            } else {
                ASSERT_EQ(status, jpeg::kOk);
                EXPECT_GT(p.JPGSizeBytes, 0);
                EXPECT_LE(p.JPGSizeBytes, room);
                EXPECT_EQ(out[0], 0xFF);  // start of image
                EXPECT_EQ(out[1], 0xD8);
                // The byte just past the room still holds its fill.
                EXPECT_EQ(out[worstCase], 0x5A);
            }
        }
    }
}

// Quality 0 and 101 lie just outside 1-100. The rows and buffer are otherwise valid, so quality is
// the only thing refused.
TEST(JpegLibrary, RejectsQualityOutsideOneToHundred) {
    Rows rows(8, 8, 0);
    std::vector<unsigned char> out(jpeg::WorstCaseJpegSize(8, 8));
    for (const int quality : {0, 101}) {
        jpeg::CoreProperties p;
        ASSERT_EQ(jpeg::Init(p), jpeg::kOk);
        PointAt(p, rows, true);
        p.JPGWidth = p.JPGHeight = 8;
        p.JPGBytes = out.data();
        p.JPGSizeBytes = static_cast<int32_t>(out.size());
        p.jquality = quality;
        EXPECT_EQ(jpeg::Write(p, jpeg::WriteMode::kBufferWholeImage), jpeg::kInvalidArgument) << quality;
    }
}

// A recorder leaves stills half-written while it saves them. A codec instance that failed on one
// must not spoil the next read or write, in this record or in a later one that shares its spares.
TEST(JpegLibrary, DecodesAndEncodesAWholeStillAfterACutOne) {
    // The same SpareCodecs object is passed to every record in the loop, the sharing that the
    // comment above describes.
    TempDir dir;
    jpeg::SpareCodecs spares;
    const std::string still = imaging_test::MakeBusyJpeg(160, 120);
    const std::string good = dir.Write("good.jpg", imaging_test::MakeQuadrantJpeg(90, 16));
    // Cuts that leave no readable header skip the inner block. Every other cut must fail its
    // whole-image read before the record is reused.
    for (const size_t cut :
         {size_t{40}, size_t{200}, size_t{400}, still.size() / 4, still.size() / 2, still.size() - 2}) {
        SCOPED_TRACE(cut);
        const std::string bad = dir.Write("cut.jpg", still.substr(0, cut));
        {
            jpeg::CoreProperties p;
            if (ReadParameters(p, bad, &spares) == jpeg::kOk) {
                Rows rows(p.JPGWidth, p.JPGHeight, 0);
                PointAt(p, rows, true);
                ASSERT_NE(jpeg::Read(p, jpeg::ReadMode::kFileWholeImage), jpeg::kOk);
                // The same record goes on to a whole still.
                p.JPGFile = good.c_str();
                ASSERT_EQ(jpeg::Read(p, jpeg::ReadMode::kFileParameters), jpeg::kOk);
                Rows again(90, 16, 0);
                PointAt(p, again, true);
                ASSERT_EQ(jpeg::Read(p, jpeg::ReadMode::kFileWholeImage), jpeg::kOk);
                // Rows are bottom-up, so memory row 15 is the picture's top.
                EXPECT_TRUE(imaging_test::Near(again.At(15, 0), imaging_test::kTopLeft));
            }
        }
        // A fresh record reads and re-encodes the whole still; an independent decoder checks the bytes.
        jpeg::CoreProperties p;
        ASSERT_EQ(ReadParameters(p, good, &spares), jpeg::kOk);
        Rows rows(90, 16, 2);
        PointAt(p, rows, true);
        ASSERT_EQ(jpeg::Read(p, jpeg::ReadMode::kFileWholeImage), jpeg::kOk);
        EXPECT_TRUE(imaging_test::Near(rows.At(15, 0), imaging_test::kTopLeft));
        // In bottom-up rows, memory row 0 is the picture's bottom, and column 89 is its right
        // edge.
        EXPECT_TRUE(imaging_test::Near(rows.At(0, 89), imaging_test::kBottomRight));
        std::vector<unsigned char> out(jpeg::WorstCaseJpegSize(90, 16));
        p.JPGBytes = out.data();
        p.JPGSizeBytes = static_cast<int32_t>(out.size());
        p.jquality = 90;
        ASSERT_EQ(jpeg::Write(p, jpeg::WriteMode::kBufferWholeImage), jpeg::kOk);
        // Only JPGSizeBytes bytes are passed. After a successful Write the field holds the encoded
        // length, which the earlier test bounds by the room.
        const imaging_test::Decoded decoded = imaging_test::DecodeJpeg(out.data(), p.JPGSizeBytes);
        ASSERT_EQ(decoded.width, 90);
        // Tolerance 16 allows for a second lossy pass at quality 90. DecodeJpeg returns rows
        // top-down, so (0, 0) is top-left and (89, 15) is bottom-right.
        EXPECT_TRUE(imaging_test::Near(decoded.At(0, 0), imaging_test::kTopLeft, 16));
        EXPECT_TRUE(imaging_test::Near(decoded.At(89, 15), imaging_test::kBottomRight, 16));
    }
}
