#pragma once

// The server's in-memory image: a 24-bit bottom-up DIB section kept selected into a memory device
// context of its own, so that the JPEG bridge can fill and read its pixel memory directly and the
// drawing calls can blit, stretch and convert it.
//
// Pixel memory: `Height` rows of `BytesPerScanLine` bytes, row 0 the picture's bottom row, three
// bytes a pixel in blue-green-red order, pad bytes after each row's last pixel. The bits pointer
// and the handles are lent: valid while the object holds that image, never freed by the caller.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/gdi/gdi.h"

namespace server::imaging {

class DIBSection {
public:
    DIBSection() = default;
    // Pixel memory comes from `spare` and goes back to it; it must outlive the object.
    explicit DIBSection(platform::gdi::SparePixels* spare) : spare_(spare) {}
    ~DIBSection();
    DIBSection(const DIBSection&) = delete;
    DIBSection& operator=(const DIBSection&) = delete;

    // Releases any image held, then makes a new section and context. False leaves the object empty
    // (every handle null). Throws std::overflow_error when the row or image size overflows 32 bits.
    bool Create(int32_t lWidth, int32_t lHeight);
    // Fills the header and creates a section compatible with `lHDC` into `hDib`; selects nothing.
    bool CreateDIB(platform::gdi::DeviceContext* lHDC, int32_t lWidth, int32_t lHeight, platform::gdi::Bitmap*& hDib);
    // Loads any picture file; a file that cannot be loaded throws platform::gdi::PictureLoadError.
    bool CreateFromFile(const std::string& FileName);
    void CreateFromPicture(const platform::gdi::Picture& picThis);
    // Builds a section described by the packed DIB's header and copies its pixel bytes (BI_RGB,
    // colour table skipped). False for fewer than 16 bits a pixel or a layout the section cannot hold.
    bool CreateFromPackedDIB(const unsigned char* DIBPointer);

    // Copies the image to the clipboard as a bitmap. `bAsDIB` true only shows a message: false.
    bool SaveToClipboard(bool bAsDIB = false);
    // A picture object owning a screen-compatible copy of the image; null when it cannot be made.
    std::shared_ptr<platform::gdi::Picture> SaveToPicture();
    // A negative width or height stands for the image's own.
    void PaintPicture(platform::gdi::DeviceContext* lHDC, int32_t lDestLeft = 0, int32_t lDestTop = 0,
                      int32_t lDestWidth = -1, int32_t lDestHeight = -1, int32_t lSrcLeft = 0, int32_t lSrcTop = 0,
                      uint32_t eRop = platform::gdi::SRCCOPY);
    void LoadPictureBlt(platform::gdi::DeviceContext* lHDC, int32_t lSrcLeft = 0, int32_t lSrcTop = 0,
                        int32_t lSrcWidth = -1, int32_t lSrcHeight = -1, uint32_t eRop = platform::gdi::SRCCOPY);
    // Noise, reseeded from the time of day: blue 0 and random green and red, or equal grey bytes.
    void RandomiseBits(bool bGray = false);
    // A new image of the given size: an exact copy at the same size, nearest-pixel stretch otherwise.
    // Null when the new image cannot be created. The source is unchanged.
    std::unique_ptr<DIBSection> Resample(int32_t lNewWidth, int32_t lNewHeight);

    int32_t BytesPerScanLine() const;  // throws std::overflow_error
    int32_t Width() const { return header_.biWidth; }
    int32_t Height() const { return header_.biHeight; }
    platform::gdi::DeviceContext* hdc() const { return hdc_; }
    platform::gdi::Bitmap* hDib() const { return hDib_; }
    unsigned char* DIBSectionBitsPtr() const { return bits_; }
    int32_t BitCount() const { return header_.biBitCount; }
    int32_t SizeImage() const { return static_cast<int32_t>(header_.biSizeImage); }
    int32_t ClrImportant() const { return static_cast<int32_t>(header_.biClrImportant); }
    int32_t ClrUsed() const { return static_cast<int32_t>(header_.biClrUsed); }
    int32_t Compression() const { return static_cast<int32_t>(header_.biCompression); }
    int32_t Planes() const { return header_.biPlanes; }
    int32_t SizeInfoHeader() const { return static_cast<int32_t>(header_.biSize); }
    int32_t XPPM() const { return header_.biXPelsPerMeter; }
    int32_t YPPM() const { return header_.biYPelsPerMeter; }
    const platform::gdi::BitmapInfoHeader* PointerToBitmapInfo() const { return &header_; }
    int32_t SizeBitmapInfo() const { return static_cast<int32_t>(header_.biSize); }
    unsigned char* PointerToBits() const { return bits_; }
    // Selects the previous bitmap back, deletes section and context; the object is then empty.
    void ClearUp();

private:
    bool StretchInto(DIBSection& target) const;

    platform::gdi::SparePixels* spare_ = nullptr;
    platform::gdi::Bitmap* hDib_ = nullptr;
    platform::gdi::Bitmap* previousBitmap_ = nullptr;
    platform::gdi::DeviceContext* hdc_ = nullptr;
    unsigned char* bits_ = nullptr;
    platform::gdi::BitmapInfoHeader header_{};
};

}  // namespace server::imaging
