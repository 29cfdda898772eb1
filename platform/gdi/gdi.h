#pragma once

// Bitmaps and device contexts: pixel memory that the caller may address directly (DIB sections,
// 24 or 32 bits a pixel, bottom-up for a positive height) and screen-compatible bitmaps, selected
// into memory device contexts and copied between them. Drawing goes through QPainter over QImage
// views of the same memory, so no pixels are copied except by the blits themselves.
//
// Handles are plain pointers; a null handle is the failure value, as with the system calls these
// stand in for. Single-threaded, like the rest of the program.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include <QImage>

namespace platform::gdi {

class Bitmap;
class DeviceContext;

// The 40-byte header that describes a DIB, field for field.
struct BitmapInfoHeader {
    uint32_t biSize = 0;
    int32_t biWidth = 0;
    int32_t biHeight = 0;  // positive: bottom-up rows; negative: top-down
    uint16_t biPlanes = 0;
    uint16_t biBitCount = 0;
    uint32_t biCompression = 0;
    uint32_t biSizeImage = 0;
    int32_t biXPelsPerMeter = 0;
    int32_t biYPelsPerMeter = 0;
    uint32_t biClrUsed = 0;
    uint32_t biClrImportant = 0;
};
static_assert(sizeof(BitmapInfoHeader) == 40);

// What GetObject reports about a bitmap.
struct BitmapDescription {
    int32_t bmWidth = 0;
    int32_t bmHeight = 0;  // always positive
    int32_t bmWidthBytes = 0;
    uint16_t bmPlanes = 0;
    uint16_t bmBitsPixel = 0;
};

constexpr uint32_t BI_RGB = 0;
constexpr uint32_t DIB_RGB_COLORS = 0;
constexpr uint32_t SRCCOPY = 0x00CC0020;  // the only raster operation supported
constexpr int BLACKONWHITE = 1;
constexpr int COLORONCOLOR = 3;
constexpr int HALFTONE = 4;
constexpr uint32_t CF_BITMAP = 2;

// The pixel memory of the DIB section deleted last, kept for the next one made with the same spare. A
// section made and dropped per frame would otherwise get whichever free block the allocator picks,
// which wanders over several megabytes when other buffers come and go between frames, so each frame
// would start on memory the caches have lost. Owned by whoever makes those sections, on one thread;
// it must outlive every section made with it.
class SparePixels {
public:
    SparePixels();
    ~SparePixels();
    SparePixels(const SparePixels&) = delete;
    SparePixels& operator=(const SparePixels&) = delete;

    struct Held;  // the kept block; only gdi's own code looks inside
    Held* Contents() const { return held_.get(); }

private:
    std::unique_ptr<Held> held_;
};

// The screen's context: a reference for compatible contexts and bitmaps. It holds no pixels.
DeviceContext* GetDC();
int ReleaseDC(DeviceContext* hdc);

// A memory context holding a 1 x 1 stock bitmap until something else is selected into it.
DeviceContext* CreateCompatibleDC(DeviceContext* reference);
// Releases the context; a bitmap still selected into it becomes free to delete.
bool DeleteDC(DeviceContext* hdc);

// Pixel memory for a 24 or 32-bit BI_RGB header, rows padded to 4 bytes; `bits` receives its first
// byte. Null (and `bits` null) for any other header or when memory runs out. Unlike the system
// call, the memory is not cleared: every caller fills the pixels before reading them, and a frame
// server that makes one section per frame should not pay a clearing pass over megabytes. With a
// `spare`, the memory comes from it when it holds a block that fits and goes back to it when the
// section is deleted.
Bitmap* CreateDIBSection(DeviceContext* hdc, const BitmapInfoHeader& header, uint32_t usage, unsigned char** bits,
                         SparePixels* spare = nullptr);
// A top-down 32-bit bitmap in the screen's layout.
Bitmap* CreateCompatibleBitmap(DeviceContext* hdc, int32_t width, int32_t height);
// Selects `bitmap` and returns the one it replaces; null when either is null or `bitmap` is
// already selected into another context.
Bitmap* SelectObject(DeviceContext* hdc, Bitmap* bitmap);
// Fails for a null handle, a stock bitmap or a bitmap still selected into a context.
bool DeleteObject(Bitmap* bitmap);
bool GetObject(Bitmap* bitmap, BitmapDescription& description);

// Copies a w x h block; coordinates are picture coordinates (row 0 at the top) whatever the memory
// order. Parts outside either bitmap are left alone.
bool BitBlt(DeviceContext* dest, int32_t x, int32_t y, int32_t w, int32_t h, DeviceContext* source, int32_t sx,
            int32_t sy, uint32_t rop);
// Returns the previous mode, 0 for an unknown mode.
int SetStretchBltMode(DeviceContext* hdc, int mode);
// Stretches the source block onto the destination block. Every mode samples the nearest source
// pixel (no pixel is a blend of two) except HALFTONE, which filters.
bool StretchBlt(DeviceContext* dest, int32_t x, int32_t y, int32_t w, int32_t h, DeviceContext* source, int32_t sx,
                int32_t sy, int32_t sw, int32_t sh, uint32_t rop);

// The process clipboard (QClipboard); needs a running QGuiApplication, otherwise OpenClipboard fails.
bool OpenClipboard();
bool EmptyClipboard();
// CF_BITMAP only. On success the bitmap belongs to the clipboard (it is consumed here).
bool SetClipboardData(uint32_t format, Bitmap* bitmap);
bool CloseClipboard();

// A picture object holding a bitmap; it deletes the bitmap when released if it owns it.
class Picture {
public:
    Picture(Bitmap* bitmap, bool ownsBitmap);
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    Bitmap* Handle() const { return bitmap_; }

private:
    Bitmap* bitmap_;
    bool ownsBitmap_;
};

// Raised by LoadPicture for a file that is missing or holds no picture Qt can read.
class PictureLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Wraps a bitmap as a picture object; null for a null bitmap.
std::shared_ptr<Picture> OleCreatePictureIndirect(Bitmap* bitmap, bool ownsBitmap);
// Loads any image file Qt reads (BMP, JPEG, GIF, PNG, ICO) into a screen-compatible bitmap.
std::shared_ptr<Picture> LoadPicture(const std::string& fileName);

// How many bitmaps and memory contexts exist (stock bitmaps and the screen excluded): the check for
// leaked handles.
int GdiObjectCount();

// The bitmap's pixels as an image in picture order (a copy), for checks and conversions.
QImage ToImage(Bitmap* bitmap);

}  // namespace platform::gdi
