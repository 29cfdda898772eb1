/*
 * Checks the GDI emulation on DIB sections and compatible bitmaps. The tests cover copying and
 * stretching between memory contexts, the rules for selecting and deleting handles, the bitmap
 * headers CreateDIBSection refuses, reuse of pixel memory through SparePixels, handing a bitmap to
 * the clipboard, and LoadPicture. Section builds a DIB section, selects it into its own memory
 * context and writes pixels straight into its bits in picture coordinates, whatever the row order
 * in memory. Results are read back through ToImage by At, so each check compares what was written
 * with what the emulation shows as the picture.
 */
#include "platform/gdi/gdi.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

#include <unistd.h>

#include <QClipboard>
#include <QGuiApplication>

namespace gdi = platform::gdi;

namespace {

// Gives each pixel of a small picture a different colour, so a pixel copied from the wrong place
// shows. For example, (2, 1) gives red 45, green 37, blue 25.
QRgb PatternAt(int x, int y) {
    return qRgb(20 * x + 5, 30 * y + 7, (x * 7 + y * 11) % 256);
}

// A DIB section selected into its own memory context, written in picture coordinates.
struct Section {
    Section(int width, int height, int bitCount, bool bottomUp, gdi::SparePixels* spare = nullptr)
        : width(width), height(height), bitCount(bitCount) {
        // A positive biHeight asks for rows stored bottom-up, a negative one for top-down.
        gdi::BitmapInfoHeader header{.biSize = 40,
                                     .biWidth = width,
                                     .biHeight = bottomUp ? height : -height,
                                     .biPlanes = 1,
                                     .biBitCount = static_cast<uint16_t>(bitCount)};
        hdc = gdi::CreateCompatibleDC(nullptr);
        bitmap = gdi::CreateDIBSection(hdc, header, gdi::DIB_RGB_COLORS, &bits, spare);
        previous = gdi::SelectObject(hdc, bitmap);
        // Rows are padded to whole 4-byte words. For example, 7 pixels at 24 bits use 21 bytes,
        // and (168 + 31) / 32 * 4 gives a stride of 24.
        stride = (width * bitCount + 31) / 32 * 4;
        this->bottomUp = bottomUp;
    }
    // Selects the earlier bitmap back before deleting, since a bitmap still selected is not
    // deleted.
    ~Section() {
        gdi::SelectObject(hdc, previous);
        gdi::DeleteObject(bitmap);
        gdi::DeleteDC(hdc);
    }
    unsigned char* Pixel(int x, int y) const {
        // In bottom-up memory the picture's top row comes last: with height 5, picture row 0 is
        // memory row 4.
        const int memoryRow = bottomUp ? height - 1 - y : y;
        return bits + static_cast<size_t>(memoryRow) * stride + x * (bitCount / 8);
    }
    void Set(int x, int y, QRgb c) const {
        unsigned char* p = Pixel(x, y);
        // Bytes are stored blue, green, red, and the fourth byte of a 32-bit pixel is left as it
        // was.
        p[0] = qBlue(c), p[1] = qGreen(c), p[2] = qRed(c);
    }
    void Fill(QRgb (*colour)(int, int)) const {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) Set(x, y, colour(x, y));
    }
    int width, height, bitCount, stride = 0;
    bool bottomUp = true;
    gdi::DeviceContext* hdc = nullptr;
    gdi::Bitmap* bitmap = nullptr;
    gdi::Bitmap* previous = nullptr;
    unsigned char* bits = nullptr;
};

QRgb At(gdi::Bitmap* bitmap, int x, int y) {
    // Forces alpha to opaque, so the comparison with qRgb values, which are opaque, ignores
    // whatever the bitmap holds in that byte.
    return gdi::ToImage(bitmap).pixel(x, y) | 0xFF000000u;
}

}  // namespace

TEST(Gdi, BitBltKeepsThePictureUprightWhateverTheMemoryOrder) {
    struct Layout {
        const char* name;
        int bitCount;
        bool bottomUp;
    } layouts[] = {{"24-bit bottom-up", 24, true}, {"24-bit top-down", 24, false}, {"32-bit bottom-up", 32, true}};
    // Tries all nine pairings of the three layouts, so a copy across row orders and bit depths
    // must still keep the picture upright.
    for (const Layout& from : layouts) {
        for (const Layout& to : layouts) {
            SCOPED_TRACE(std::string(from.name) + " to " + to.name);
            Section source(7, 5, from.bitCount, from.bottomUp);
            Section dest(7, 5, to.bitCount, to.bottomUp);
            source.Fill(PatternAt);
            ASSERT_TRUE(gdi::BitBlt(dest.hdc, 0, 0, 7, 5, source.hdc, 0, 0, gdi::SRCCOPY));
            for (int y = 0; y < 5; ++y)
                for (int x = 0; x < 7; ++x) ASSERT_EQ(At(dest.bitmap, x, y), PatternAt(x, y)) << x << "," << y;
        }
    }
}

TEST(Gdi, BitBltCopiesOnlyTheBlockAsked) {
    Section source(8, 6, 24, true);
    Section dest(8, 6, 24, true);
    source.Fill(PatternAt);
    dest.Fill([](int, int) { return qRgb(1, 2, 3); });
    // The 3 by 2 block at source (4, 3) lands at (2, 1). Destination (x, y) inside it shows source
    // (x + 2, y + 2), and everything outside keeps the fill.
    ASSERT_TRUE(gdi::BitBlt(dest.hdc, 2, 1, 3, 2, source.hdc, 4, 3, gdi::SRCCOPY));
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool inBlock = x >= 2 && x < 5 && y >= 1 && y < 3;
            EXPECT_EQ(At(dest.bitmap, x, y), inBlock ? PatternAt(x + 2, y + 2) : qRgb(1, 2, 3)) << x << "," << y;
        }
    }
}

TEST(Gdi, BitBltIntoAScreenCompatibleBitmap) {
    Section source(6, 4, 24, true);
    source.Fill(PatternAt);
    // Uses a context and bitmap compatible with the screen context rather than a DIB section, to
    // check copying into that format.
    gdi::DeviceContext* memory = gdi::CreateCompatibleDC(gdi::GetDC());
    gdi::Bitmap* bitmap = gdi::CreateCompatibleBitmap(gdi::GetDC(), 6, 4);
    gdi::Bitmap* previous = gdi::SelectObject(memory, bitmap);
    ASSERT_TRUE(gdi::BitBlt(memory, 0, 0, 6, 4, source.hdc, 0, 0, gdi::SRCCOPY));
    EXPECT_EQ(At(bitmap, 0, 0), PatternAt(0, 0));
    EXPECT_EQ(At(bitmap, 5, 3), PatternAt(5, 3));
    gdi::SelectObject(memory, previous);
    EXPECT_TRUE(gdi::DeleteObject(bitmap));
    EXPECT_TRUE(gdi::DeleteDC(memory));
}

TEST(Gdi, StretchTakesTheNearestSourcePixelAndNeverBlends) {
    Section source(5, 4, 24, true);
    source.Fill(PatternAt);
    std::set<QRgb> sourceColours;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) sourceColours.insert(PatternAt(x, y));
    struct Size {
        int width, height;
    } sizes[] = {{13, 9}, {2, 3}, {5, 11}, {1, 1}};
    for (const Size& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        Section dest(size.width, size.height, 24, true);
        // The return is the previous mode, BLACKONWHITE on a new context. COLORONCOLOR asks for
        // pixels to be picked, not combined.
        ASSERT_EQ(gdi::SetStretchBltMode(dest.hdc, gdi::COLORONCOLOR), gdi::BLACKONWHITE);
        ASSERT_TRUE(gdi::StretchBlt(dest.hdc, 0, 0, size.width, size.height, source.hdc, 0, 0, 5, 4, gdi::SRCCOPY));
        for (int y = 0; y < size.height; ++y) {
            for (int x = 0; x < size.width; ++x) {
                const QRgb c = At(dest.bitmap, x, y);
                EXPECT_TRUE(sourceColours.count(c)) << "blended pixel at " << x << "," << y;
                // The source pixel under the destination pixel's centre.
                const int sx = (2 * x + 1) * 5 / (2 * size.width), sy = (2 * y + 1) * 4 / (2 * size.height);
                // For example, stretching 5 columns to 13, x = 12 gives 25 * 5 / 26 = 4, the last
                // source column. Shrinking to 1 by 1 picks (2, 2).
                EXPECT_EQ(c, PatternAt(sx, sy)) << x << "," << y;
            }
        }
    }
}

TEST(Gdi, HandlesFollowSelectionRules) {
    const int baseline = gdi::GdiObjectCount();
    {
        Section section(4, 4, 24, true);
        // One Section adds its context and its bitmap: two objects.
        EXPECT_EQ(gdi::GdiObjectCount(), baseline + 2);
        EXPECT_FALSE(gdi::DeleteObject(section.bitmap)) << "a selected bitmap is not deleted";
        EXPECT_FALSE(gdi::DeleteObject(section.previous)) << "the stock bitmap is not deleted";
        gdi::DeviceContext* other = gdi::CreateCompatibleDC(nullptr);
        // Selection fails with nullptr while the bitmap is still in section's context.
        EXPECT_EQ(gdi::SelectObject(other, section.bitmap), nullptr) << "a bitmap sits in one context at a time";
        EXPECT_TRUE(gdi::DeleteDC(other));
    }
    EXPECT_EQ(gdi::GdiObjectCount(), baseline);

    // Deleting a context lets go of its bitmap, which can then be deleted.
    Section section(4, 4, 24, true);
    EXPECT_TRUE(gdi::DeleteDC(section.hdc));
    EXPECT_TRUE(gdi::DeleteObject(section.bitmap));
    // For the destructor: the stock bitmap went with its context, so nothing is selected back.
    section.hdc = gdi::CreateCompatibleDC(nullptr);
    // Cleared so the destructor's SelectObject and DeleteObject get null instead of handles
    // already gone; it deletes only the fresh context.
    section.bitmap = nullptr;
    section.previous = nullptr;
}

TEST(Gdi, CreateDIBSectionRefusesLayoutsItCannotHold) {
    struct Case {
        const char* name;
        gdi::BitmapInfoHeader header;
    } cases[] = {
        {"8 bits a pixel", {.biSize = 40, .biWidth = 4, .biHeight = 4, .biPlanes = 1, .biBitCount = 8}},
        {"compressed",
         {.biSize = 40, .biWidth = 4, .biHeight = 4, .biPlanes = 1, .biBitCount = 24, .biCompression = 1}},
        {"zero height", {.biSize = 40, .biWidth = 4, .biHeight = 0, .biPlanes = 1, .biBitCount = 24}},
        {"zero width", {.biSize = 40, .biWidth = 0, .biHeight = 4, .biPlanes = 1, .biBitCount = 24}},
        {"short header", {.biSize = 12, .biWidth = 4, .biHeight = 4, .biPlanes = 1, .biBitCount = 24}},
        {"over 2 GB", {.biSize = 40, .biWidth = 40000, .biHeight = 40000, .biPlanes = 1, .biBitCount = 24}},
    };
    for (const Case& c : cases) {
        // A non-null dummy, so the check below shows that a refusal also clears the pointer.
        unsigned char* bits = reinterpret_cast<unsigned char*>(1);
        EXPECT_EQ(gdi::CreateDIBSection(nullptr, c.header, gdi::DIB_RGB_COLORS, &bits), nullptr) << c.name;
        EXPECT_EQ(bits, nullptr) << c.name;
    }
}

// A frame's bitmap is made and dropped on every request: the next one made with the same spare must
// land on the same (warm) memory, off a 32-byte boundary, and a much smaller bitmap must not hold a
// frame-sized block.
TEST(Gdi, FrameBitmapsReuseTheirPixelMemory) {
    gdi::SparePixels spare;
    // Each call makes a Section and drops it on return, so its memory goes back to spare before
    // the next call.
    auto bitsOf = [&spare](int width, int height) {
        Section section(width, height, 24, true, &spare);
        return reinterpret_cast<uintptr_t>(section.bits);
    };
    const uintptr_t first = bitsOf(640, 480);
    EXPECT_EQ(bitsOf(640, 480), first);
    // The kept block is lent only through its own spare (it stays held meanwhile, so no other bitmap
    // can be given its address).
    gdi::SparePixels other;
    // While spare keeps the block, a bitmap with another spare or with none gets different memory.
    EXPECT_NE(reinterpret_cast<uintptr_t>(Section(640, 480, 24, true, &other).bits), first);
    EXPECT_NE(reinterpret_cast<uintptr_t>(Section(640, 480, 24, true).bits), first);
    EXPECT_EQ(bitsOf(600, 480), first) << "a slightly smaller frame fits the kept block";
    EXPECT_NE(bitsOf(64, 64), first) << "a small bitmap gets memory of its own";
    EXPECT_NE(bitsOf(1280, 720), first) << "a larger frame cannot use the kept block";
    // None of these addresses may be a multiple of 32, as the comment above the test requires.
    for (const uintptr_t bits : {first, bitsOf(1280, 720), bitsOf(90, 16)}) EXPECT_NE(bits % 32, 0u);

    // Two frames alive at once have their own memory.
    Section a(640, 480, 24, true, &spare), b(640, 480, 24, true, &spare);
    EXPECT_NE(a.bits, b.bits);
    // Each block is filled with its own byte, and a's first and last bytes are read back, so the
    // two blocks must not overlap at a's ends.
    std::memset(a.bits, 0xAA, static_cast<size_t>(a.stride) * a.height);
    std::memset(b.bits, 0x55, static_cast<size_t>(b.stride) * b.height);
    EXPECT_EQ(a.bits[0], 0xAA);
    EXPECT_EQ(a.bits[static_cast<size_t>(a.stride) * a.height - 1], 0xAA);
}
TEST(Gdi, ClipboardTakesTheBitmap) {
    Section source(6, 3, 24, true);
    source.Fill(PatternAt);
    gdi::DeviceContext* memory = gdi::CreateCompatibleDC(nullptr);
    // The bitmap is filled by BitBlt, then deselected and its context deleted, so the clipboard
    // receives a bitmap held by no context.
    gdi::Bitmap* bitmap = gdi::CreateCompatibleBitmap(memory, 6, 3);
    gdi::Bitmap* previous = gdi::SelectObject(memory, bitmap);
    gdi::BitBlt(memory, 0, 0, 6, 3, source.hdc, 0, 0, gdi::SRCCOPY);
    gdi::SelectObject(memory, previous);
    gdi::DeleteDC(memory);
    // Taken after the setup, so the drop below counts only the clipboard taking the bitmap.
    const int before = gdi::GdiObjectCount();

    ASSERT_TRUE(gdi::OpenClipboard());
    EXPECT_FALSE(gdi::OpenClipboard()) << "already open";
    EXPECT_TRUE(gdi::EmptyClipboard());
    EXPECT_TRUE(gdi::SetClipboardData(gdi::CF_BITMAP, bitmap));
    EXPECT_TRUE(gdi::CloseClipboard());
    EXPECT_EQ(gdi::GdiObjectCount(), before - 1) << "the clipboard owns the bitmap now";
    const QImage copied = QGuiApplication::clipboard()->image();
    ASSERT_EQ(copied.size(), QSize(6, 3));
    EXPECT_EQ(copied.pixel(0, 0) | 0xFF000000u, PatternAt(0, 0));
    EXPECT_EQ(copied.pixel(5, 2) | 0xFF000000u, PatternAt(5, 2));
    // With the clipboard closed, setting data fails even for a valid bitmap.
    EXPECT_FALSE(gdi::SetClipboardData(gdi::CF_BITMAP, source.bitmap)) << "closed";
}

TEST(Gdi, LoadPictureReadsImageFilesAndRaisesForOthers) {
    // The process id keeps the folder apart from other runs of this test at the same time.
    const auto dir = std::filesystem::temp_directory_path() / ("gdi-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    QImage image(3, 2, QImage::Format_RGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) image.setPixel(x, y, PatternAt(x, y));
    const std::string png = (dir / "p.png").string();
    ASSERT_TRUE(image.save(QString::fromStdString(png)));
    // A file with a picture extension but text inside, which must be reported as an invalid
    // picture.
    std::ofstream((dir / "junk.bmp").string()) << "not a picture";

    const auto picture = gdi::LoadPicture(png);
    gdi::BitmapDescription description;
    // GetObject fills in the bitmap's size, checked against the 3 by 2 image saved above.
    ASSERT_TRUE(gdi::GetObject(picture->Handle(), description));
    EXPECT_EQ(description.bmWidth, 3);
    EXPECT_EQ(description.bmHeight, 2);
    EXPECT_EQ(At(picture->Handle(), 2, 1), PatternAt(2, 1));

    struct Case {
        std::string path;
        const char* message;
    } cases[] = {{(dir / "absent.png").string(), "File not found"}, {(dir / "junk.bmp").string(), "Invalid picture"}};
    // Each bad path must throw PictureLoadError with its message; returning normally counts as a
    // failure.
    for (const Case& c : cases) {
        try {
            gdi::LoadPicture(c.path);
            ADD_FAILURE() << c.path << " loaded";
        } catch (const gdi::PictureLoadError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
    std::filesystem::remove_all(dir);
}
