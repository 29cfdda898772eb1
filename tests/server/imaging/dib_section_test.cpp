/*
 * Tests DIBSection, a 24-bit bottom-up image held in a GDI section with its own device context.
 * The tests cover creation, failure and overflow handling, the release of GDI objects, random
 * fill, resampling, and conversion to and from pictures, files, packed DIBs and the clipboard. The
 * helpers flip the row index, so the expectations read in upright picture coordinates. Several
 * tests compare gdi::GdiObjectCount before and after a step to show that the section and context
 * it made were released. Colours are compared as blue, green and red byte triples, and as Qt RGB
 * values when read back through QImage.
 */
#include "server/imaging/dib_section.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <set>
#include <stdexcept>
#include <vector>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

#include "tests/platform/jpeg/jpeg_fixtures.h"

namespace gdi = platform::gdi;
using imaging_test::Bgr;
using server::imaging::DIBSection;

namespace {

// Pixel (x, y) of the upright picture: row 0 on top, which is the section's last memory row.
unsigned char* PixelAt(const DIBSection& dib, int x, int y) {
    // Memory rows run bottom to top, so picture row y sits at memory row Height-1-y, and each
    // pixel takes three bytes. In a 20x12 image with 60-byte rows, pixel (2, 0) is at 11*60+6 =
    // 666. The row index is widened to size_t before multiplying, so the product is not computed
    // in int.
    return dib.DIBSectionBitsPtr() + static_cast<size_t>(dib.Height() - 1 - y) * dib.BytesPerScanLine() + 3 * x;
}

Bgr ColourAt(const DIBSection& dib, int x, int y) {
    const unsigned char* p = PixelAt(dib, x, y);
    // Bytes are stored blue first, then green, then red.
    return {p[0], p[1], p[2]};
}

void FillPattern(DIBSection& dib) {
    for (int y = 0; y < dib.Height(); ++y) {
        for (int x = 0; x < dib.Width(); ++x) {
            unsigned char* p = PixelAt(dib, x, y);
            // Blue follows x and green follows y, so a pixel's colour shows where it came from.
            // For the 20x12 source, 19*9 = 171 and 11*13 = 143, so neither value wraps past 255.
            p[0] = static_cast<unsigned char>(x * 9), p[1] = static_cast<unsigned char>(y * 13), p[2] = 77;
        }
    }
}

void ExpectEmpty(const DIBSection& dib) {
    EXPECT_EQ(dib.hdc(), nullptr);
    EXPECT_EQ(dib.hDib(), nullptr);
    EXPECT_EQ(dib.DIBSectionBitsPtr(), nullptr);
    EXPECT_EQ(dib.PointerToBits(), nullptr);
}

// qRgb gives an opaque value, so pixels read from a QImage are compared after their alpha byte is
// set with 0xFF000000.
QRgb Rgb(Bgr c) {
    return qRgb(c.r, c.g, c.b);
}

}  // namespace

TEST(DIBSection, CreateSizesRowsToWholeWords) {
    struct Case {
        // Rows are rounded up to a multiple of four bytes. Width 90 needs 270 bytes, padded to
        // 272, and 272 times 16 rows gives 4352. Width 5 needs 15 bytes, padded to 16.
        int32_t width, height, bytesPerScanLine, sizeImage;
    } cases[] = {{90, 16, 272, 4352}, {1, 1, 4, 4}, {5, 2, 16, 32}, {4, 3, 12, 36}, {640, 480, 1920, 921600}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        DIBSection dib;
        ASSERT_TRUE(dib.Create(c.width, c.height));
        EXPECT_EQ(dib.BytesPerScanLine(), c.bytesPerScanLine);
        EXPECT_EQ(dib.SizeImage(), c.sizeImage);
        EXPECT_EQ(dib.Width(), c.width);
        EXPECT_EQ(dib.Height(), c.height);
        EXPECT_EQ(dib.BitCount(), 24);
        EXPECT_EQ(dib.Planes(), 1);
        EXPECT_EQ(dib.Compression(), 0);
        EXPECT_EQ(dib.SizeInfoHeader(), 40);
        EXPECT_EQ(dib.SizeBitmapInfo(), 40);
        EXPECT_EQ(dib.PointerToBitmapInfo()->biSize, 40u);
        EXPECT_NE(dib.hdc(), nullptr);
        EXPECT_NE(dib.hDib(), nullptr);
        ASSERT_NE(dib.DIBSectionBitsPtr(), nullptr);
        // For a section made by Create, both pointer accessors give the same memory.
        EXPECT_EQ(dib.DIBSectionBitsPtr(), dib.PointerToBits());
        // The whole pixel memory is addressable.
        std::memset(dib.DIBSectionBitsPtr(), 0x11, c.sizeImage);
    }
}

TEST(DIBSection, FailedCreateLeavesTheObjectEmpty) {
    const int baseline = gdi::GdiObjectCount();
    struct Case {
        const char* name;
        int32_t width, height;
    } cases[] = {{"zero width", 0, 10}, {"zero height", 10, 0}, {"negative width", -5, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DIBSection dib;
        // A successful Create first gives the object something to release, so the next check shows
        // that failure clears the old state.
        ASSERT_TRUE(dib.Create(8, 8));
        EXPECT_FALSE(dib.Create(c.width, c.height));
        ExpectEmpty(dib);
        EXPECT_EQ(gdi::GdiObjectCount(), baseline) << "the first image and the new context are released";
    }
}

TEST(DIBSection, SizesBeyondThirtyTwoBitsRaiseOverflowAndLeaveItEmpty) {
    struct Case {
        const char* name;
        int32_t width, height;
    } cases[] = {{"row bytes", INT32_MAX / 2, 1}, {"image bytes", 40000, 40000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DIBSection dib;
        ASSERT_TRUE(dib.Create(2, 2));
        EXPECT_THROW(dib.Create(c.width, c.height), std::overflow_error);
        ExpectEmpty(dib);
    }
}

TEST(DIBSection, SecondCreateReleasesTheFirstAndClearUpReleasesAll) {
    const int baseline = gdi::GdiObjectCount();
    {
        DIBSection dib;
        ASSERT_TRUE(dib.Create(10, 10));
        EXPECT_EQ(gdi::GdiObjectCount(), baseline + 2);  // section and context
        ASSERT_TRUE(dib.Create(20, 5));
        // The second Create replaces both objects, so the count stays two above the baseline.
        EXPECT_EQ(gdi::GdiObjectCount(), baseline + 2);
        EXPECT_EQ(dib.Width(), 20);
        dib.ClearUp();
        ExpectEmpty(dib);
        EXPECT_EQ(gdi::GdiObjectCount(), baseline);
        dib.ClearUp();  // twice is harmless
        ASSERT_TRUE(dib.Create(3, 3));
    }
    EXPECT_EQ(gdi::GdiObjectCount(), baseline) << "destruction runs ClearUp";
}

TEST(DIBSection, RandomiseBitsWritesNoiseAndLeavesPadsAlone) {
    for (const bool grey : {false, true}) {
        SCOPED_TRACE(grey ? "grey" : "colour");
        DIBSection dib;
        ASSERT_TRUE(dib.Create(33, 17));  // 99 pixel bytes, 1 pad byte a row
        // Filling with 0xAB first shows which bytes RandomiseBits wrote; the pad bytes must still
        // hold 0xAB.
        std::memset(dib.DIBSectionBitsPtr(), 0xAB, dib.SizeImage());
        dib.RandomiseBits(grey);
        std::set<int> values;
        for (int row = 0; row < dib.Height(); ++row) {
            // Rows are read in memory order here, since orientation does not matter for noise.
            const unsigned char* line = dib.DIBSectionBitsPtr() + row * dib.BytesPerScanLine();
            EXPECT_EQ(line[99], 0xAB) << "pad byte of row " << row;
            for (int x = 0; x < 33; ++x) {
                const unsigned char* p = line + 3 * x;
                if (grey) {
                    EXPECT_TRUE(p[0] == p[1] && p[1] == p[2]) << x << "," << row;
                } else {
                    // In colour mode blue is left at zero; in grey mode the three bytes of a pixel
                    // are equal.
                    EXPECT_EQ(p[0], 0) << "blue at " << x << "," << row;
                }
                values.insert(p[1]);
            }
        }
        // There are 33*17 = 561 pixels, so more than 100 distinct green values means varied data
        // rather than a constant.
        EXPECT_GT(values.size(), 100u) << "noise, not a flat fill";
    }
}

TEST(DIBSection, ResampleToTheSameSizeCopiesExactly) {
    DIBSection source;
    ASSERT_TRUE(source.Create(37, 23));
    source.RandomiseBits(false);
    const std::vector<unsigned char> before(source.DIBSectionBitsPtr(),
                                            source.DIBSectionBitsPtr() + source.SizeImage());
    // Resample returns a new object and leaves the source as it was.
    const auto copy = source.Resample(37, 23);
    ASSERT_NE(copy, nullptr);
    for (int y = 0; y < 23; ++y)
        ASSERT_EQ(std::memcmp(PixelAt(*copy, 0, y), PixelAt(source, 0, y), 37 * 3), 0) << "row " << y;
    EXPECT_EQ(std::memcmp(before.data(), source.DIBSectionBitsPtr(), before.size()), 0) << "source unchanged";
}

TEST(DIBSection, ResampleToAnotherSizeNeverBlendsAndStaysUpright) {
    DIBSection source;
    ASSERT_TRUE(source.Create(20, 12));
    FillPattern(source);
    std::set<QRgb> sourceColours;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 20; ++x) sourceColours.insert(Rgb(ColourAt(source, x, y)));
    struct Size {
        int32_t width, height;
    } sizes[] = {{50, 9}, {7, 40}, {3, 3}, {20, 13}};
    for (const Size& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        const auto resampled = source.Resample(size.width, size.height);
        ASSERT_NE(resampled, nullptr);
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x)
                ASSERT_TRUE(sourceColours.count(Rgb(ColourAt(*resampled, x, y)))) << "blend at " << x << "," << y;
        // Upright: each corner takes the source pixel under its centre, not the mirrored one.
        auto under = [&](int x, int y) {
            // Maps an output pixel's centre into the source. For width 50, x 0 gives 20/100 = 0
            // and x 49 gives 99*20/100 = 19. A flipped result would fail the corner checks.
            return ColourAt(source, (2 * x + 1) * 20 / (2 * size.width), (2 * y + 1) * 12 / (2 * size.height));
        };
        const int right = size.width - 1, bottom = size.height - 1;
        EXPECT_EQ(ColourAt(*resampled, 0, 0), under(0, 0));
        EXPECT_EQ(ColourAt(*resampled, right, 0), under(right, 0));
        EXPECT_EQ(ColourAt(*resampled, 0, bottom), under(0, bottom));
        EXPECT_EQ(ColourAt(*resampled, right, bottom), under(right, bottom));
    }
    EXPECT_EQ(source.Resample(0, 5), nullptr) << "no object when the new image cannot be made";
}

TEST(DIBSection, SaveToPictureAndBackKeepsThePicture) {
    const int baseline = gdi::GdiObjectCount();
    {
        DIBSection source;
        ASSERT_TRUE(source.Create(9, 6));
        FillPattern(source);
        const auto picture = source.SaveToPicture();
        ASSERT_NE(picture, nullptr);
        const QImage image = gdi::ToImage(picture->Handle());
        // ToImage reads the picture upright, so picture pixels are compared with the DIB's upright
        // pixels; (8, 5) is the bottom-right corner.
        EXPECT_EQ(image.pixel(0, 0) | 0xFF000000u, Rgb(ColourAt(source, 0, 0)));
        EXPECT_EQ(image.pixel(8, 5) | 0xFF000000u, Rgb(ColourAt(source, 8, 5)));

        DIBSection restored;
        // CreateFromPicture rebuilds a section from the picture, and every pixel must match the
        // source in upright order.
        restored.CreateFromPicture(*picture);
        ASSERT_EQ(restored.Width(), 9);
        ASSERT_EQ(restored.Height(), 6);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 9; ++x) ASSERT_EQ(ColourAt(restored, x, y), ColourAt(source, x, y)) << x << "," << y;
    }
    EXPECT_EQ(gdi::GdiObjectCount(), baseline) << "the picture deleted its bitmap, the temporary contexts are gone";
}

TEST(DIBSection, CreateFromFileLoadsUprightAndRaisesForBadFiles) {
    imaging_test::TempDir dir;
    QImage image(5, 4, QImage::Format_RGB32);
    image.fill(qRgb(10, 20, 30));
    // Red goes at the top-left and blue at the bottom-right, so a load that is upside down or has
    // red and blue swapped would fail.
    image.setPixel(0, 0, qRgb(200, 0, 0));
    image.setPixel(4, 3, qRgb(0, 0, 200));
    const std::string bmp = dir.File("p.bmp");
    ASSERT_TRUE(image.save(QString::fromStdString(bmp)));

    DIBSection dib;
    EXPECT_TRUE(dib.CreateFromFile(bmp));
    ASSERT_EQ(dib.Width(), 5);
    EXPECT_EQ(ColourAt(dib, 0, 0), (Bgr{0, 0, 200}));
    EXPECT_EQ(ColourAt(dib, 4, 3), (Bgr{200, 0, 0}));
    // A missing file and a file with no image data both throw PictureLoadError rather than
    // returning false.
    EXPECT_THROW(dib.CreateFromFile(dir.File("absent.bmp")), gdi::PictureLoadError);
    EXPECT_THROW(dib.CreateFromFile(dir.Write("junk.bmp", "junk")), gdi::PictureLoadError);
}

TEST(DIBSection, CreateFromPackedDIBCopiesHeaderAndPixels) {
    // A packed DIB is a 40-byte header followed directly by the pixel rows. Three pixels of three
    // bytes make 9 bytes, padded to 12 a row, so two rows take 24 bytes.
    gdi::BitmapInfoHeader header{.biSize = 40,
                                 .biWidth = 3,
                                 .biHeight = 2,
                                 .biPlanes = 1,
                                 .biBitCount = 24,
                                 .biXPelsPerMeter = 2835,
                                 .biYPelsPerMeter = 2836};
    std::vector<unsigned char> packed(40 + 2 * 12);
    std::memcpy(packed.data(), &header, 40);
    // Each pixel byte holds its own offset, so the copy can be checked byte for byte.
    for (size_t i = 40; i < packed.size(); ++i) packed[i] = static_cast<unsigned char>(i);

    DIBSection dib;
    ASSERT_TRUE(dib.CreateFromPackedDIB(packed.data()));
    EXPECT_EQ(dib.Width(), 3);
    // The two pels-per-meter values differ, so a swap of X and Y would be noticed.
    EXPECT_EQ(dib.XPPM(), 2835);
    EXPECT_EQ(dib.YPPM(), 2836);
    EXPECT_NE(dib.hdc(), nullptr);
    EXPECT_EQ(std::memcmp(dib.DIBSectionBitsPtr(), packed.data() + 40, 24), 0);

    // Changing only the bit count shows that an 8-bit header is refused and that the refusal
    // clears the section made by the first call.
    header.biBitCount = 8;
    std::memcpy(packed.data(), &header, 40);
    EXPECT_FALSE(dib.CreateFromPackedDIB(packed.data())) << "fewer than 16 bits a pixel";
    ExpectEmpty(dib);
}

TEST(DIBSection, SaveToClipboardPlacesABitmapButNotADIB) {
    DIBSection dib;
    ASSERT_TRUE(dib.Create(4, 3));
    FillPattern(dib);
    // The baseline is taken after Create, so it already counts the section and context; copying
    // must add no lasting GDI object.
    const int baseline = gdi::GdiObjectCount();
    ASSERT_TRUE(dib.SaveToClipboard(false));
    const QImage copied = QGuiApplication::clipboard()->image();
    ASSERT_EQ(copied.size(), QSize(4, 3));
    EXPECT_EQ(copied.pixel(3, 2) | 0xFF000000u, Rgb(ColourAt(dib, 3, 2)));
    EXPECT_EQ(gdi::GdiObjectCount(), baseline);

    testing::internal::CaptureStderr();
    // Asking for a DIB returns false, writes a message to standard error and, like the bitmap
    // copy, leaves the GDI object count unchanged.
    EXPECT_FALSE(dib.SaveToClipboard(true));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "I don't know how to put a DIB on the clipboard! Copy as bitmap instead!!!\n");
    EXPECT_EQ(gdi::GdiObjectCount(), baseline);
}
