/*
 * Wraps a 24-bit device-independent bitmap selected into its own memory device context, so its
 * pixels can be reached through GDI drawing calls and directly through bits_. Create,
 * CreateFromPackedDIB and CreateFromPicture build the section; PaintPicture, SaveToClipboard,
 * SaveToPicture and Resample copy it out by blitting from hdc_, while RandomiseBits writes bits_
 * in place. ClearUp selects the context's previous bitmap back before freeing anything, and it
 * runs before each rebuild and on destruction, so one object can be rebuilt many times.
 */
#include "server/imaging/dib_section.h"

#include <cmath>
#include <cstring>
#include <ctime>
#include <random>
#include <stdexcept>

#include "platform/messages/user_message.h"

namespace server::imaging {

namespace gdi = platform::gdi;

namespace {

int32_t CheckedMultiply(int32_t a, int32_t b) {
    int32_t product = 0;
    // Overflow throws std::overflow_error instead of wrapping, so an oversized image fails rather
    // than getting a too-small size.
    if (__builtin_mul_overflow(a, b, &product)) throw std::overflow_error("Overflow");
    return product;
}

int32_t CheckedAdd(int32_t a, int32_t b) {
    int32_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) throw std::overflow_error("Overflow");
    return sum;
}

int32_t SecondsSinceMidnight() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Local time from 0 to 86399; RandomiseBits seeds with it, so calls within the same second
    // produce the same pattern.
    return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
}

}  // namespace

DIBSection::~DIBSection() {
    ClearUp();
}

bool DIBSection::Create(int32_t lWidth, int32_t lHeight) {
    // Frees any earlier section first, so Create may be called again on an object that is already
    // built.
    ClearUp();
    hdc_ = gdi::CreateCompatibleDC(nullptr);
    if (hdc_ == nullptr) return false;
    bool created = false;
    try {
        created = CreateDIB(hdc_, lWidth, lHeight, hDib_);
    } catch (...) {
        // CreateDIB throws when the row size or image size overflows; the context made above is
        // freed before rethrowing.
        ClearUp();
        throw;
    }
    if (!created) {
        ClearUp();
        return false;
    }
    // The old bitmap is kept so ClearUp can select it back before deleting the section.
    previousBitmap_ = gdi::SelectObject(hdc_, hDib_);
    return true;
}

bool DIBSection::CreateDIB(gdi::DeviceContext* lHDC, int32_t lWidth, int32_t lHeight, gdi::Bitmap*& hDib) {
    header_.biSize = sizeof(gdi::BitmapInfoHeader);
    header_.biWidth = lWidth;
    header_.biHeight = lHeight;
    header_.biPlanes = 1;
    header_.biBitCount = 24;
    header_.biCompression = gdi::BI_RGB;
    header_.biSizeImage = static_cast<uint32_t>(CheckedMultiply(header_.biHeight, BytesPerScanLine()));
    hDib = gdi::CreateDIBSection(lHDC, header_, gdi::DIB_RGB_COLORS, &bits_, spare_);
    return hDib != nullptr;
}

bool DIBSection::CreateFromFile(const std::string& FileName) {
    const std::shared_ptr<gdi::Picture> picture = gdi::LoadPicture(FileName);
    CreateFromPicture(*picture);
    return true;
}

void DIBSection::CreateFromPicture(const gdi::Picture& picThis) {
    gdi::BitmapDescription description;
    // Returns without building when the picture has no readable bitmap description; an earlier
    // section is then kept.
    if (!gdi::GetObject(picThis.Handle(), description)) return;
    if (!Create(description.bmWidth, description.bmHeight)) return;
    gdi::DeviceContext* screen = gdi::GetDC();
    gdi::DeviceContext* memory = gdi::CreateCompatibleDC(screen);
    // The screen context is needed only to make a compatible memory context and is given back at
    // once.
    gdi::ReleaseDC(screen);
    if (memory == nullptr) return;
    gdi::Bitmap* previous = gdi::SelectObject(memory, picThis.Handle());
    // Negative sizes mean the section's full width and height.
    LoadPictureBlt(memory, 0, 0, -1, -1, gdi::SRCCOPY);
    gdi::SelectObject(memory, previous);
    gdi::DeleteDC(memory);
}

bool DIBSection::CreateFromPackedDIB(const unsigned char* DIBPointer) {
    if (DIBPointer == nullptr) return false;
    ClearUp();
    std::memcpy(&header_, DIBPointer, sizeof(header_));
    // Sections below 16 bits per pixel are refused; the copy below skips any colour table rather
    // than reading it.
    if (header_.biBitCount < 16) return false;
    hdc_ = gdi::CreateCompatibleDC(nullptr);
    if (hdc_ == nullptr) return false;
    hDib_ = gdi::CreateDIBSection(hdc_, header_, gdi::DIB_RGB_COLORS, &bits_, spare_);
    if (hDib_ == nullptr) {
        ClearUp();
        return false;
    }
    previousBitmap_ = gdi::SelectObject(hdc_, hDib_);
    // The pixels follow the header and its optional colour table, in the section's own row layout.
    gdi::BitmapDescription layout;
    gdi::GetObject(hDib_, layout);
    const size_t pixelBytes = static_cast<size_t>(layout.bmWidthBytes) * static_cast<size_t>(layout.bmHeight);
    // The source offset is the header size plus four bytes per used colour entry; the byte count
    // comes from the section's own stride and height.
    std::memcpy(bits_, DIBPointer + header_.biSize + size_t{4} * header_.biClrUsed, pixelBytes);
    return true;
}

bool DIBSection::SaveToClipboard(bool bAsDIB) {
    gdi::DeviceContext* screen = gdi::GetDC();
    if (screen == nullptr) return false;
    gdi::DeviceContext* memory = gdi::CreateCompatibleDC(screen);
    if (memory == nullptr) {
        gdi::ReleaseDC(screen);
        return false;
    }
    bool placed = false;
    if (bAsDIB) {
        platform::messages::ShowUserMessage(
            platform::messages::MessageKind::Information, {},
            "I don't know how to put a DIB on the clipboard! Copy as bitmap instead!!!");
    } else if (gdi::Bitmap* bitmap = gdi::CreateCompatibleBitmap(screen, Width(), Height()); bitmap != nullptr) {
        gdi::Bitmap* previous = gdi::SelectObject(memory, bitmap);
        PaintPicture(memory, 0, 0, -1, -1, 0, 0, gdi::SRCCOPY);
        gdi::SelectObject(memory, previous);
        if (gdi::OpenClipboard()) {
            gdi::EmptyClipboard();
            placed = gdi::SetClipboardData(gdi::CF_BITMAP, bitmap);
            gdi::CloseClipboard();
        }
        if (!placed) gdi::DeleteObject(bitmap);  // only a bitmap the clipboard took is its own
    }
    gdi::DeleteDC(memory);
    gdi::ReleaseDC(screen);
    return placed;
}

std::shared_ptr<gdi::Picture> DIBSection::SaveToPicture() {
    gdi::DeviceContext* screen = gdi::GetDC();
    gdi::DeviceContext* memory = gdi::CreateCompatibleDC(screen);
    gdi::Bitmap* bitmap = gdi::CreateCompatibleBitmap(screen, Width(), Height());
    gdi::ReleaseDC(screen);
    if (memory == nullptr || bitmap == nullptr) {
        gdi::DeleteObject(bitmap);
        gdi::DeleteDC(memory);
        return nullptr;
    }
    gdi::Bitmap* previous = gdi::SelectObject(memory, bitmap);
    // The section is drawn at full size into a screen-compatible bitmap, and the returned picture
    // is built from that bitmap.
    PaintPicture(memory, 0, 0, -1, -1, 0, 0, gdi::SRCCOPY);
    gdi::SelectObject(memory, previous);
    gdi::DeleteDC(memory);
    return gdi::OleCreatePictureIndirect(bitmap, true);
}

void DIBSection::PaintPicture(gdi::DeviceContext* lHDC, int32_t lDestLeft, int32_t lDestTop, int32_t lDestWidth,
                              int32_t lDestHeight, int32_t lSrcLeft, int32_t lSrcTop, uint32_t eRop) {
    if (lDestWidth < 0) lDestWidth = Width();
    if (lDestHeight < 0) lDestHeight = Height();
    gdi::BitBlt(lHDC, lDestLeft, lDestTop, lDestWidth, lDestHeight, hdc_, lSrcLeft, lSrcTop, eRop);
}

void DIBSection::LoadPictureBlt(gdi::DeviceContext* lHDC, int32_t lSrcLeft, int32_t lSrcTop, int32_t lSrcWidth,
                                int32_t lSrcHeight, uint32_t eRop) {
    if (lSrcWidth < 0) lSrcWidth = Width();
    if (lSrcHeight < 0) lSrcHeight = Height();
    // The reverse of PaintPicture: copies from lHDC into this section, always placing it at the
    // section's origin.
    gdi::BitBlt(hdc_, 0, 0, lSrcWidth, lSrcHeight, lHDC, lSrcLeft, lSrcTop, eRop);
}

void DIBSection::RandomiseBits(bool bGray) {
    if (bits_ == nullptr) return;
    std::mt19937 generator(static_cast<uint32_t>(SecondsSinceMidnight()));
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    // nearbyint rounds half to even in the default rounding mode.
    auto draw = [&] { return static_cast<unsigned char>(std::nearbyint(uniform(generator) * 255.0)); };
    const int32_t stride = BytesPerScanLine();
    // Byte offset of a row's last pixel; the row padding past it is never written. Width 5 gives
    // 12.
    const int32_t lastOffset = (Width() - 1) * 3;
    if (!bGray) {
        // Colour mode walks column by column, zeroes each pixel's first byte and draws the other
        // two.
        for (int32_t x = 0; x <= lastOffset; x += 3) {
            for (int32_t row = 0; row < Height(); ++row) {
                unsigned char* pixel = bits_ + static_cast<size_t>(row) * stride + x;
                pixel[0] = 0;
                pixel[1] = draw();
                pixel[2] = draw();
            }
        }
        return;
    }
    for (int32_t row = 0; row < Height(); ++row) {
        for (int32_t x = 0; x <= lastOffset; x += 3) {
            unsigned char* pixel = bits_ + static_cast<size_t>(row) * stride + x;
            // Gray mode draws once per pixel, row by row, and writes that value to all three
            // bytes.
            pixel[0] = pixel[1] = pixel[2] = draw();
        }
    }
}

std::unique_ptr<DIBSection> DIBSection::Resample(int32_t lNewWidth, int32_t lNewHeight) {
    auto resampled = std::make_unique<DIBSection>();
    if (!resampled->Create(lNewWidth, lNewHeight)) return nullptr;
    // Only a size change stretches; at the same size the pixels are copied unchanged into the new
    // section.
    if (lNewWidth != Width() || lNewHeight != Height()) {
        StretchInto(*resampled);
    } else {
        resampled->LoadPictureBlt(hdc_, 0, 0, -1, -1, gdi::SRCCOPY);
    }
    return resampled;
}

int32_t DIBSection::BytesPerScanLine() const {
    // Rows take three bytes per pixel, rounded up to a multiple of four: width 5 gives 15 + 3 =
    // 18, masked down to 16.
    return CheckedAdd(CheckedMultiply(header_.biWidth, 3), 3) & ~3;
}

void DIBSection::ClearUp() {
    if (hdc_ != nullptr) {
        if (hDib_ != nullptr) {
            // Selecting the previous bitmap back first releases the section from the context so
            // that it can be deleted.
            gdi::SelectObject(hdc_, previousBitmap_);
            gdi::DeleteObject(hDib_);
        }
        gdi::DeleteDC(hdc_);
    }
    hDib_ = nullptr;
    previousBitmap_ = nullptr;
    hdc_ = nullptr;
    // Every handle is nulled, so a second ClearUp, such as the one in the destructor, does
    // nothing.
    bits_ = nullptr;
}

bool DIBSection::StretchInto(DIBSection& target) const {
    // COLORONCOLOR keeps whole source pixels and drops rows and columns when shrinking, rather
    // than blending them.
    gdi::SetStretchBltMode(target.hdc_, gdi::COLORONCOLOR);
    return gdi::StretchBlt(target.hdc_, 0, 0, target.Width(), target.Height(), hdc_, 0, 0, Width(), Height(),
                           gdi::SRCCOPY);
}

}  // namespace server::imaging
