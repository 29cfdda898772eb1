/*
 * Tests the IntelJPEGLibrary bridge in both directions: decoding a JPEG file into a 24-bit
 * DIBSection, and encoding a DIBSection into a caller's buffer sized with RequiredJpegBufferSize.
 * The JPEG fixtures write quadrant-coloured or busy pictures into a TempDir, and ColourAt reads
 * pixels back by top-down coordinates so that orientation is checked too. Every failing call must
 * throw IntelJPEGLibraryError with a fixed number and source, a nonzero status, and a description
 * made of a fixed text followed by an integer. SaveToJpegBuffer takes its size argument as the
 * room available and returns the bytes written through it.
 */
#include "server/imaging/intel_jpeg_library.h"

#include <gtest/gtest.h>

#include <cstring>
#include <regex>
#include <vector>

#include "tests/platform/jpeg/jpeg_fixtures.h"

using imaging_test::Bgr;
using server::imaging::DIBSection;
using server::imaging::IntelJPEGLibraryError;
namespace IntelJPEGLibrary = server::imaging::IntelJPEGLibrary;
using imaging_test::Kind;
using imaging_test::TempDir;

namespace {

// The bits are stored bottom-up, so row y counted from the top is at index Height-1-y, and each
// row is BytesPerScanLine bytes long. Pixels are 3 bytes in B, G, R order. For a 90x16 image the
// row pitch is 272 (270 plus the 2 pad bytes checked below), so y=0 starts at byte 15*272.
Bgr ColourAt(const DIBSection& dib, int x, int y) {
    const unsigned char* p =
        dib.DIBSectionBitsPtr() + static_cast<size_t>(dib.Height() - 1 - y) * dib.BytesPerScanLine() + 3 * x;
    return {p[0], p[1], p[2]};
}

// Runs `call`, expecting the bridge's error with a description of `text` and a status.
template <typename Call>
void ExpectBridgeError(Call&& call, const std::string& text) {
    try {
        call();
        // Reaching this line means the call returned without throwing. Any other exception type
        // escapes the catch, and gtest reports it as a failure.
        ADD_FAILURE() << "no error raised, expected " << text;
    } catch (const IntelJPEGLibraryError& error) {
        EXPECT_EQ(error.number(), 26001);
        EXPECT_EQ(error.source(), "replayhost.IntelJPEGLibrary");
        // The whole description must match: the given text followed by a decimal integer, which
        // may be negative.
        EXPECT_TRUE(std::regex_match(error.description(), std::regex(text + "-?[0-9]+"))) << error.description();
        EXPECT_NE(error.status(), 0);
    }
}

// Each corner is read through ColourAt, so a picture that is flipped or mirrored puts the wrong
// quadrant colour at a corner.
void ExpectQuadrantCorners(const DIBSection& dib) {
    const int right = dib.Width() - 1, bottom = dib.Height() - 1;
    EXPECT_TRUE(imaging_test::Near(ColourAt(dib, 0, 0), imaging_test::kTopLeft));
    EXPECT_TRUE(imaging_test::Near(ColourAt(dib, right, 0), imaging_test::kTopRight));
    EXPECT_TRUE(imaging_test::Near(ColourAt(dib, 0, bottom), imaging_test::kBottomLeft));
    EXPECT_TRUE(imaging_test::Near(ColourAt(dib, right, bottom), imaging_test::kBottomRight));
}

}  // namespace

// Width 90 needs 2 pad bytes a row: a wrong pitch would shear the rows and swap the corners.
TEST(IntelJPEGLibrary, DecodesUprightIntoPaddedRows) {
    TempDir dir;
    const std::string path = dir.Write("still.jpg", imaging_test::MakeQuadrantJpeg(90, 16));
    DIBSection dib;
    ASSERT_TRUE(IntelJPEGLibrary::LoadFromJpegFile(dib, path));
    EXPECT_EQ(dib.Width(), 90);
    EXPECT_EQ(dib.Height(), 16);
    EXPECT_EQ(dib.BytesPerScanLine() - dib.Width() * 3, 2);
    ExpectQuadrantCorners(dib);
}

// A single-channel JPEG must still give a 24-bit image in which every pixel has b == g == r.
TEST(IntelJPEGLibrary, DecodesGreyscaleIntoTheSameTwentyFourBitImage) {
    TempDir dir;
    const std::string path = dir.Write("grey.jpg", imaging_test::MakeQuadrantJpeg(90, 16, Kind::kGreyscale));
    DIBSection dib;
    ASSERT_TRUE(IntelJPEGLibrary::LoadFromJpegFile(dib, path));
    EXPECT_EQ(dib.BitCount(), 24);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 90; ++x) {
            const Bgr c = ColourAt(dib, x, y);
            ASSERT_TRUE(c.b == c.g && c.g == c.r) << x << "," << y;
        }
    }
    auto grey = [](uint8_t v) { return Bgr{v, v, v}; };
    EXPECT_TRUE(imaging_test::Near(ColourAt(dib, 0, 0), grey(imaging_test::kGreyTopLeft)));
    EXPECT_TRUE(imaging_test::Near(ColourAt(dib, 89, 0), grey(imaging_test::kGreyTopRight)));
    EXPECT_TRUE(imaging_test::Near(ColourAt(dib, 0, 15), grey(imaging_test::kGreyBottomLeft)));
    EXPECT_TRUE(imaging_test::Near(ColourAt(dib, 89, 15), grey(imaging_test::kGreyBottomRight)));
}

TEST(IntelJPEGLibrary, DecodeThenEncodeKeepsThePictureUpright) {
    TempDir dir;
    const std::string path = dir.Write("still.jpg", imaging_test::MakeQuadrantJpeg(90, 16));
    DIBSection dib;
    ASSERT_TRUE(IntelJPEGLibrary::LoadFromJpegFile(dib, path));
    // The buffer is given the library's worst-case size. SaveToJpegBuffer then shrinks size to the
    // bytes it actually wrote, and only that many are decoded.
    std::vector<unsigned char> buffer(IntelJPEGLibrary::RequiredJpegBufferSize(dib));
    int32_t size = static_cast<int32_t>(buffer.size());
    ASSERT_TRUE(IntelJPEGLibrary::SaveToJpegBuffer(dib, buffer.data(), size, 95));
    const imaging_test::Decoded decoded = imaging_test::DecodeJpeg(buffer.data(), size);
    ASSERT_EQ(decoded.width, 90);
    ASSERT_EQ(decoded.height, 16);
    // 4:2:0 at quality 95 on flat quadrants: corners stay within a few levels.
    EXPECT_TRUE(imaging_test::Near(decoded.At(0, 0), imaging_test::kTopLeft, 12));
    EXPECT_TRUE(imaging_test::Near(decoded.At(89, 0), imaging_test::kTopRight, 12));
    EXPECT_TRUE(imaging_test::Near(decoded.At(0, 15), imaging_test::kBottomLeft, 12));
    EXPECT_TRUE(imaging_test::Near(decoded.At(89, 15), imaging_test::kBottomRight, 12));
}

// Failures split into two groups by how far reading got. If the header cannot be read, the
// DIBSection keeps its old bitmap, size and bytes. If the header was read but the pixel data
// fails, the image has already been recreated at the JPEG's 160x120.
TEST(IntelJPEGLibrary, UnreadableFilesRaiseTheirTextsAndLeaveTheImageAlone) {
    TempDir dir;
    const std::string still = imaging_test::MakeBusyJpeg(160, 120);
    struct Case {
        const char* name;
        std::string path;
        const char* text;
        bool imageRecreated;  // at the JPEG's size, before the pixels failed
    } cases[] = {
        {"missing file", dir.File("absent.jpg"), "Failed to read JPG: ", false},
        {"empty file", dir.Write("empty.jpg", ""), "Failed to read JPG: ", false},
        {"not a JPEG", dir.Write("text.jpg", "hello"), "Failed to read JPG: ", false},
        {"cut inside the header", dir.Write("head.jpg", still.substr(0, 60)), "Failed to read JPG: ", false},
        {"cut half way", dir.Write("half.jpg", still.substr(0, still.size() / 2)),
         "Cannot read Image Data from file: ", true},
        {"cut before the end marker", dir.Write("end.jpg", still.substr(0, still.size() - 2)),
         "Cannot read Image Data from file: ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DIBSection dib;
        // The 7x5 image is filled with random bits and snapshotted, so any write by a failed load
        // shows up in the memcmp.
        ASSERT_TRUE(dib.Create(7, 5));
        dib.RandomiseBits(false);
        const std::vector<unsigned char> pixels(dib.DIBSectionBitsPtr(), dib.DIBSectionBitsPtr() + dib.SizeImage());
        // The old bitmap handle is kept to prove that an early failure does not replace the
        // section.
        platform::gdi::Bitmap* section = dib.hDib();
        ExpectBridgeError([&] { IntelJPEGLibrary::LoadFromJpegFile(dib, c.path); }, c.text);
        if (c.imageRecreated) {
            EXPECT_EQ(dib.Width(), 160);
            EXPECT_EQ(dib.Height(), 120);
            EXPECT_NE(dib.DIBSectionBitsPtr(), nullptr);
        } else {
            EXPECT_EQ(dib.hDib(), section);
            EXPECT_EQ(dib.Width(), 7);
            EXPECT_EQ(std::memcmp(dib.DIBSectionBitsPtr(), pixels.data(), pixels.size()), 0);
        }
    }
}

// Checks that encoding never needs more than RequiredJpegBufferSize and fails cleanly when given
// less. A failed save must leave size at the room passed in.
TEST(IntelJPEGLibrary, EncodesOnlyWithinTheRoomGiven) {
    DIBSection dib;
    ASSERT_TRUE(dib.Create(90, 16));
    dib.RandomiseBits(false);
    const int32_t required = IntelJPEGLibrary::RequiredJpegBufferSize(dib);
    // The extra 64 bytes let the "more than needed" case claim room that really exists.
    std::vector<unsigned char> buffer(required + 64, 0x5A);
    struct Case {
        const char* name;
        int32_t room;
        bool fits;
    } cases[] = {{"worst case", required, true},
                 {"more than needed", required + 64, true},
                 {"one byte short", required - 1, false},
                 {"the uncompressed size", dib.SizeImage(), dib.SizeImage() >= required},
                 {"none", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int32_t size = c.room;
        if (c.fits) {
            ASSERT_TRUE(IntelJPEGLibrary::SaveToJpegBuffer(dib, buffer.data(), size, 65));
            EXPECT_GT(size, 0);
            EXPECT_LE(size, c.room);
            EXPECT_EQ(imaging_test::DecodeJpeg(buffer.data(), size).width, 90);
        } else {
            ExpectBridgeError([&] { IntelJPEGLibrary::SaveToJpegBuffer(dib, buffer.data(), size, 65); },
                              "Failed to save to JPG: ");
            EXPECT_EQ(size, c.room) << "bufferSize unchanged";
        }
    }
}

// The uncompressed size of a tiny image is smaller than a JPEG's headers: the room must be the
// library's worst case instead.
TEST(IntelJPEGLibrary, TinyImagesNeedMoreRoomThanTheirPixels) {
    DIBSection dib;
    ASSERT_TRUE(dib.Create(1, 1));
    // A 1x1 image has 3 bytes of pixels padded to a 4-byte row, far smaller than any JPEG headers.
    EXPECT_EQ(dib.SizeImage(), 4);
    const int32_t required = IntelJPEGLibrary::RequiredJpegBufferSize(dib);
    EXPECT_GT(required, 300);
    std::vector<unsigned char> buffer(required);
    int32_t size = required;
    ASSERT_TRUE(IntelJPEGLibrary::SaveToJpegBuffer(dib, buffer.data(), size, 65));
    EXPECT_GT(size, dib.SizeImage());
}

TEST(IntelJPEGLibrary, LowerQualityGivesFewerBytes) {
    TempDir dir;
    const std::string path = dir.Write("busy.jpg", imaging_test::MakeBusyJpeg(320, 240));
    DIBSection dib;
    ASSERT_TRUE(IntelJPEGLibrary::LoadFromJpegFile(dib, path));
    std::vector<unsigned char> buffer(IntelJPEGLibrary::RequiredJpegBufferSize(dib));
    // Both sizes start at the full room, and each is overwritten with its own encoded length.
    int32_t high = static_cast<int32_t>(buffer.size()), low = high;
    ASSERT_TRUE(IntelJPEGLibrary::SaveToJpegBuffer(dib, buffer.data(), high, 65));
    ASSERT_TRUE(IntelJPEGLibrary::SaveToJpegBuffer(dib, buffer.data(), low, 10));
    EXPECT_LT(low, high);
}

TEST(IntelJPEGLibrary, EmptyImageOrBadQualityFailsToSave) {
    std::vector<unsigned char> buffer(4096);
    DIBSection empty;
    int32_t size = static_cast<int32_t>(buffer.size());
    // A default-constructed DIBSection has no image to encode.
    ExpectBridgeError([&] { IntelJPEGLibrary::SaveToJpegBuffer(empty, buffer.data(), size, 65); },
                      "Failed to save to JPG: ");
    DIBSection dib;
    ASSERT_TRUE(dib.Create(8, 8));
    // Quality values 0 and 101 are both refused. size is reused across calls because failed saves
    // leave it unchanged.
    for (const int32_t quality : {0, 101}) {
        ExpectBridgeError([&] { IntelJPEGLibrary::SaveToJpegBuffer(dib, buffer.data(), size, quality); },
                          "Failed to save to JPG: ");
    }
}

// ReportedJpegSize lowers the count only for the first version value. The neighbouring value and
// an ordinary version pass the written size through. std::hex prints the version readably when a
// case fails.
TEST(IntelJPEGLibrary, OneVendorBuildReportsFewerBytes) {
    struct Case {
        uint32_t version;
        int32_t written, reported;
    } cases[] = {{0x600288C0, 5000, 4422}, {0x600288C1, 5000, 5000}, {2001005, 5000, 5000}};
    for (const Case& c : cases) {
        EXPECT_EQ(IntelJPEGLibrary::ReportedJpegSize(c.written, c.version), c.reported) << std::hex << c.version;
    }
}
