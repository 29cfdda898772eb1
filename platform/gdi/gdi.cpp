/*
 * Imitates a small set of bitmap and device-context calls over heap pixel memory, drawing with
 * QPainter through QImage views that share that memory. A Bitmap owns one PixelBlock, which it
 * takes from and gives back to an optional SparePixels holder. A DeviceContext points at the one
 * Bitmap selected into it, and that Bitmap points back through selectedInto; SelectObject,
 * DeleteDC and DeleteObject keep these two links in step, and deletion is refused while a bitmap
 * is selected. BitBlt and StretchBlt both go through Draw, which works in picture coordinates and
 * flips bottom-up bitmaps on the way. A file-wide counter, liveObjects, tracks bitmaps and memory
 * contexts for GdiObjectCount, and a flag tracks whether the clipboard is open.
 */
#include "platform/gdi/gdi.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QTransform>

namespace platform::gdi {

namespace {

// Pairs with the std::malloc in PixelBlock::Allocate.
struct FreeDeleter {
    void operator()(unsigned char* bytes) const { std::free(bytes); }
};
using BlockMemory = std::unique_ptr<unsigned char, FreeDeleter>;

// Where the pixels start in their block: 16 bytes past a 64-byte boundary. A frame's decode and encode
// take 7 to 19 % longer when its rows start on a 32-byte boundary (the codec's colour conversion;
// frames_bench --survey shows it), and a plain heap block lands there about every other time, so the
// start is chosen, not left to luck.
constexpr size_t kPixelAlignment = 64;
constexpr size_t kPixelOffset = 16;
// Worst case for the start: 63 bytes to reach the next 64-byte boundary plus the 16-byte offset,
// so 80 extra bytes always leave `size` bytes after the start.
constexpr size_t kBlockSlack = kPixelAlignment + kPixelOffset;

// A block of pixel memory: the allocation, and the pixels' start inside it.
struct PixelBlock {
    // Owns the whole malloc'd block; `start` points inside it, never at its first byte unless that
    // already satisfies the offset.
    BlockMemory block;
    size_t capacity = 0;  // bytes usable from the start
    unsigned char* start = nullptr;

    static PixelBlock Allocate(size_t size) {
        PixelBlock memory;
        // A size this close to SIZE_MAX would wrap when the slack is added; the empty block
        // returned here reads as out of memory to every caller.
        if (size > SIZE_MAX - kBlockSlack) return memory;
        memory.block.reset(static_cast<unsigned char*>(std::malloc(size + kBlockSlack)));
        if (!memory.block) return memory;
        const auto base = reinterpret_cast<uintptr_t>(memory.block.get());
        // Rounds up to a 64-byte boundary, then adds 16. Example: base 0x1008 rounds to 0x1040,
        // start 0x1050, 72 bytes into the block.
        const uintptr_t start = (base + kPixelAlignment - 1) / kPixelAlignment * kPixelAlignment + kPixelOffset;
        memory.start = memory.block.get() + (start - base);
        // Only the requested size is recorded, not the slack, so the reuse test compares pixel
        // bytes against pixel bytes.
        memory.capacity = size;
        return memory;
    }
};

}  // namespace

// Only blocks worth keeping are kept: at least a small frame's size, and used again only for a bitmap of
// at least half their size.
constexpr size_t kSpareFromBytes = 64 * 1024;

// Wraps PixelBlock so the header can name the spare without seeing the block type.
struct SparePixels::Held {
    PixelBlock block;
};

// The holder is always created, so Contents() never returns null for a live SparePixels.
SparePixels::SparePixels() : held_(std::make_unique<Held>()) {}
SparePixels::~SparePixels() = default;

namespace {

// Reuses the spare only when `size` lies in [capacity/2, capacity]. Example: with a 1,000,000-byte
// spare, a 600,000-byte bitmap takes it, but a 400,000-byte one gets a fresh block. A reused block
// keeps its larger capacity.
PixelBlock TakePixelMemory(SparePixels::Held* spare, size_t size) {
    if (spare != nullptr && spare->block.block && size <= spare->block.capacity && size >= spare->block.capacity / 2) {
        return std::exchange(spare->block, {});
    }
    return PixelBlock::Allocate(size);
}

void GivePixelMemoryBack(SparePixels::Held* spare, PixelBlock memory) {
    // Blocks under 64 KiB, and any block when there is no holder, are freed when `memory` goes out
    // of scope.
    if (spare == nullptr || !memory.block || memory.capacity < kSpareFromBytes) return;
    spare->block = std::move(memory);  // the older spare, if any, is freed
}

// Each Bitmap and DeviceContext constructor adds one; the screen context and stock bitmaps are
// taken off by explicit decrements, so only caller-made handles are counted.
int liveObjects = 0;

}  // namespace

class Bitmap {
public:
    Bitmap() { ++liveObjects; }
    ~Bitmap() {
        // A stock bitmap's increment was already undone in CreateCompatibleDC, so it is not
        // decremented again.
        if (!stock) --liveObjects;
        GivePixelMemoryBack(spare_, std::move(memory_));
    }
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    // Null when the memory cannot be had.
    static Bitmap* Make(int32_t width, int32_t height, int32_t bitCount, bool bottomUp,
                        SparePixels::Held* spare = nullptr) {
        // Width and height must be positive; a negative DIB height has already been turned into a
        // positive one with bottomUp set.
        if (width < 1 || height < 1 || (bitCount != 24 && bitCount != 32)) return nullptr;
        // Rows are padded to a multiple of 4 bytes. Example: width 3 at 24 bits gives (72 + 31) /
        // 32 * 4 = 12 bytes, of which 9 hold pixels.
        const int64_t stride = ((static_cast<int64_t>(width) * bitCount + 31) / 32) * 4;
        const int64_t size = stride * height;
        // Since height is at least 1, this limit also keeps the stride within int32_t for the cast
        // below.
        if (size > INT32_MAX) return nullptr;
        // Not cleared (see CreateDIBSection): a bitmap made per frame costs no clearing pass, and with
        // the spare block no fresh pages either.
        PixelBlock memory = TakePixelMemory(spare, static_cast<size_t>(size));
        if (!memory.block) return nullptr;
        auto* bitmap = new (std::nothrow) Bitmap;
        if (bitmap == nullptr) {
            // The block just taken is offered back to the spare so the holder does not lose it.
            GivePixelMemoryBack(spare, std::move(memory));
            return nullptr;
        }
        bitmap->spare_ = spare;
        bitmap->memory_ = std::move(memory);
        bitmap->width_ = width;
        bitmap->height_ = height;
        bitmap->stride_ = static_cast<int32_t>(stride);
        bitmap->bitCount_ = static_cast<uint16_t>(bitCount);
        bitmap->bottomUp_ = bottomUp;
        return bitmap;
    }

    unsigned char* Bits() const { return memory_.start; }
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    int32_t Stride() const { return stride_; }
    uint16_t BitCount() const { return bitCount_; }

    // The memory as Qt sees it: rows in memory order, sharing the bytes.
    QImage View() const {
        return QImage(memory_.start, width_, height_, stride_,
                      bitCount_ == 24 ? QImage::Format_BGR888 : QImage::Format_RGB32);
    }
    // Maps picture coordinates (row 0 on top) onto the view, and back: a flip is its own inverse.
    QTransform PictureToView() const { return bottomUp_ ? QTransform(1, 0, 0, -1, 0, height_) : QTransform(); }

    // The context holding this bitmap. While set, DeleteObject, SetClipboardData and selection
    // into another context all refuse the bitmap.
    DeviceContext* selectedInto = nullptr;
    // Set only on the 1 x 1 bitmap a memory context creates for itself; DeleteObject refuses it,
    // and it is destroyed with its context.
    bool stock = false;

private:
    SparePixels::Held* spare_ = nullptr;  // where the memory goes back to; none: it is freed
    PixelBlock memory_;
    int32_t width_ = 0;
    int32_t height_ = 0;
    int32_t stride_ = 0;
    uint16_t bitCount_ = 0;
    bool bottomUp_ = false;
};

class DeviceContext {
public:
    DeviceContext() { ++liveObjects; }
    ~DeviceContext() { --liveObjects; }
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;
    bool isScreen = false;
    // Owns the stock bitmap for the context's whole life, even while another bitmap is selected.
    std::unique_ptr<Bitmap> stockBitmap;
    Bitmap* selected = nullptr;
    // Only HALFTONE changes drawing; StretchBlt then asks Draw for smoothing.
    int stretchMode = BLACKONWHITE;
};

namespace {

DeviceContext& Screen() {
    // The context is made once, on first use, and never deleted; the decrement keeps it out of
    // GdiObjectCount.
    static DeviceContext* screen = [] {
        auto* context = new DeviceContext;  // lives as long as the process
        context->isScreen = true;
        --liveObjects;
        return context;
    }();
    return *screen;
}

bool clipboardOpen = false;

// Draws the source block of `source` onto the destination block of `dest`, in picture coordinates.
bool Draw(DeviceContext* dest, QRectF destBlock, DeviceContext* source, QRectF sourceBlock, bool smooth) {
    // The screen context never has a selected bitmap, so drawing to or from it fails here.
    if (dest == nullptr || source == nullptr || dest->selected == nullptr || source->selected == nullptr) return false;
    // A zero source width or height would divide by zero in the scale below. A zero destination
    // size only gives an empty clip, so nothing is drawn and true is still returned.
    if (sourceBlock.width() == 0 || sourceBlock.height() == 0) return false;
    const Bitmap& to = *dest->selected;
    const Bitmap& from = *source->selected;
    QImage target = to.View();
    // Drawing a bitmap onto itself needs the source as it was before the first row changes.
    const QImage picture = &to == &from ? from.View().copy() : from.View();

    QPainter painter(&target);
    // Source mode replaces the destination pixels rather than blending them.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    painter.setTransform(to.PictureToView());
    // The clip is set while the transform is the destination's flip, so the picture-coordinate
    // block is clipped at its place in memory order; the transform set next does not move it.
    painter.setClipRect(destBlock.normalized());
    // Example: source block (10, 0, 20, 20) onto destination block (0, 0, 40, 40) maps point (15,
    // 5) to (5, 5), then to (10, 10) after the 2x scale, then adds the destination origin (0, 0).
    const QTransform sourceToDest =
        QTransform::fromTranslate(-sourceBlock.x(), -sourceBlock.y()) *
        QTransform::fromScale(destBlock.width() / sourceBlock.width(), destBlock.height() / sourceBlock.height()) *
        QTransform::fromTranslate(destBlock.x(), destBlock.y());
    // Qt applies these left to right: source memory order to source picture order (the flip is its
    // own inverse), source block to destination block, then destination picture order to memory
    // order.
    painter.setTransform(from.PictureToView() * sourceToDest * to.PictureToView());
    painter.drawImage(0, 0, picture);
    return true;
}

}  // namespace

DeviceContext* GetDC() {
    return &Screen();
}

int ReleaseDC(DeviceContext* hdc) {
    // Only the screen context counts as released; memory contexts go through DeleteDC.
    return hdc == &Screen() ? 1 : 0;
}

DeviceContext* CreateCompatibleDC(DeviceContext* /*reference*/) {
    auto* context = new (std::nothrow) DeviceContext;
    if (context == nullptr) return nullptr;
    // Made without a spare: its 4 bytes fall below kSpareFromBytes and are freed with it.
    context->stockBitmap.reset(Bitmap::Make(1, 1, 32, false));
    if (!context->stockBitmap) {
        delete context;
        return nullptr;
    }
    context->stockBitmap->stock = true;
    --liveObjects;  // stock bitmaps come and go with their context
    context->stockBitmap->selectedInto = context;
    context->selected = context->stockBitmap.get();
    return context;
}

bool DeleteDC(DeviceContext* hdc) {
    if (hdc == nullptr || hdc->isScreen) return false;
    // Unlinks a caller's selected bitmap so that DeleteObject accepts it afterwards; the stock
    // bitmap is freed by the context's unique_ptr.
    if (hdc->selected != nullptr) hdc->selected->selectedInto = nullptr;
    delete hdc;
    return true;
}

Bitmap* CreateDIBSection(DeviceContext* /*hdc*/, const BitmapInfoHeader& header, uint32_t usage, unsigned char** bits,
                         SparePixels* spare) {
    if (bits != nullptr) *bits = nullptr;
    if (usage != DIB_RGB_COLORS || header.biSize < sizeof(BitmapInfoHeader) || header.biPlanes != 1 ||
        header.biCompression != BI_RGB || header.biHeight == 0 || header.biHeight == INT32_MIN) {
        return nullptr;
    }
    const bool bottomUp = header.biHeight > 0;
    Bitmap* bitmap = Bitmap::Make(header.biWidth, bottomUp ? header.biHeight : -header.biHeight, header.biBitCount,
                                  bottomUp, spare != nullptr ? spare->Contents() : nullptr);
    if (bitmap != nullptr && bits != nullptr) *bits = bitmap->Bits();
    return bitmap;
}

Bitmap* CreateCompatibleBitmap(DeviceContext* hdc, int32_t width, int32_t height) {
    if (hdc == nullptr) return nullptr;
    return Bitmap::Make(width, height, 32, false);
}

Bitmap* SelectObject(DeviceContext* hdc, Bitmap* bitmap) {
    if (hdc == nullptr || bitmap == nullptr || hdc->isScreen) return nullptr;
    // Reselecting a bitmap into its own context passes this check and returns that same bitmap.
    if (bitmap->selectedInto != nullptr && bitmap->selectedInto != hdc) return nullptr;
    Bitmap* previous = hdc->selected;
    // The replaced bitmap becomes free to delete or select elsewhere.
    if (previous != nullptr) previous->selectedInto = nullptr;
    bitmap->selectedInto = hdc;
    hdc->selected = bitmap;
    return previous;
}

bool DeleteObject(Bitmap* bitmap) {
    if (bitmap == nullptr || bitmap->stock || bitmap->selectedInto != nullptr) return false;
    delete bitmap;
    return true;
}

bool GetObject(Bitmap* bitmap, BitmapDescription& description) {
    if (bitmap == nullptr) return false;
    description = {.bmWidth = bitmap->Width(),
                   .bmHeight = bitmap->Height(),
                   .bmWidthBytes = bitmap->Stride(),
                   .bmPlanes = 1,
                   .bmBitsPixel = bitmap->BitCount()};
    return true;
}

bool BitBlt(DeviceContext* dest, int32_t x, int32_t y, int32_t w, int32_t h, DeviceContext* source, int32_t sx,
            int32_t sy, uint32_t rop) {
    if (rop != SRCCOPY) return false;
    // Equal source and destination sizes make the scale in Draw exactly 1.
    return Draw(dest, QRectF(x, y, w, h), source, QRectF(sx, sy, w, h), false);
}

int SetStretchBltMode(DeviceContext* hdc, int mode) {
    // An unknown mode leaves the stored mode unchanged.
    if (hdc == nullptr || mode < BLACKONWHITE || mode > HALFTONE) return 0;
    const int previous = hdc->stretchMode;
    hdc->stretchMode = mode;
    return previous;
}

bool StretchBlt(DeviceContext* dest, int32_t x, int32_t y, int32_t w, int32_t h, DeviceContext* source, int32_t sx,
                int32_t sy, int32_t sw, int32_t sh, uint32_t rop) {
    if (rop != SRCCOPY || dest == nullptr) return false;
    return Draw(dest, QRectF(x, y, w, h), source, QRectF(sx, sy, sw, sh), dest->stretchMode == HALFTONE);
}

bool OpenClipboard() {
    // The QGuiApplication check keeps the later QGuiApplication::clipboard() calls from running
    // without a GUI application.
    if (clipboardOpen || qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return false;
    clipboardOpen = true;
    return true;
}

bool EmptyClipboard() {
    if (!clipboardOpen) return false;
    QGuiApplication::clipboard()->clear();
    return true;
}

bool SetClipboardData(uint32_t format, Bitmap* bitmap) {
    if (!clipboardOpen || format != CF_BITMAP || bitmap == nullptr || bitmap->selectedInto != nullptr) return false;
    // ToImage hands over a detached copy in picture order, so the clipboard image outlives the
    // deleted bitmap.
    QGuiApplication::clipboard()->setImage(ToImage(bitmap));
    delete bitmap;
    return true;
}

bool CloseClipboard() {
    const bool wasOpen = clipboardOpen;
    clipboardOpen = false;
    return wasOpen;
}

Picture::Picture(Bitmap* bitmap, bool ownsBitmap) : bitmap_(bitmap), ownsBitmap_(ownsBitmap) {}

Picture::~Picture() {
    // DeleteObject refuses a stock bitmap or one still selected into a context, and such a bitmap
    // is left in place.
    if (ownsBitmap_) DeleteObject(bitmap_);
}

std::shared_ptr<Picture> OleCreatePictureIndirect(Bitmap* bitmap, bool ownsBitmap) {
    if (bitmap == nullptr) return nullptr;
    return std::make_shared<Picture>(bitmap, ownsBitmap);
}

std::shared_ptr<Picture> LoadPicture(const std::string& fileName) {
    const QString path = QFile::decodeName(QByteArray::fromStdString(fileName));
    if (!QFileInfo(path).isFile()) throw PictureLoadError("File not found");
    QImage image;
    if (!image.load(path)) throw PictureLoadError("Invalid picture");
    // RGB32 gives 4 bytes a pixel in the same layout as the 32-bit bitmap made next, so rows can
    // be copied byte for byte.
    image.convertTo(QImage::Format_RGB32);
    Bitmap* bitmap = Bitmap::Make(image.width(), image.height(), 32, false);
    if (bitmap == nullptr) throw PictureLoadError("Out of memory");
    // Rows are copied one at a time because each side advances by its own stride.
    for (int row = 0; row < image.height(); ++row) {
        std::memcpy(bitmap->Bits() + static_cast<size_t>(row) * bitmap->Stride(), image.constScanLine(row),
                    static_cast<size_t>(image.width()) * 4);
    }
    return OleCreatePictureIndirect(bitmap, true);
}

int GdiObjectCount() {
    return liveObjects;
}

QImage ToImage(Bitmap* bitmap) {
    if (bitmap == nullptr) return {};
    // A top-down bitmap needs only a copy; a bottom-up one is mirrored vertically, which also
    // yields a separate image.
    return bitmap->PictureToView().isIdentity() ? bitmap->View().copy() : bitmap->View().mirrored(false, true);
}

}  // namespace platform::gdi
