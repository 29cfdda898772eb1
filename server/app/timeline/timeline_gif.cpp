#include "server/app/timeline/timeline_gif.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace app {

void GifBuffer::gifput(std::uint8_t gifbyte) {
    if (gifpos_ >= kCapacity) throw std::out_of_range("timeline picture buffer is full");
    gifbuf_[gifpos_++] = static_cast<char>(gifbyte);
}

std::string GifBuffer::Bytes() const {
    return std::string(gifbuf_.data(), gifpos_);
}

namespace {

constexpr int kColumnCount = 86;

// Colour indexes of the palette below.
enum Colour : std::uint8_t { Black = 0, DarkGrey = 1, Grey = 2, White = 3, Red = 4 };
constexpr int kPaletteEntries = 128;

constexpr std::uint8_t kClearCode = 128;
constexpr std::uint8_t kEndCode = 129;
constexpr std::size_t kSubBlockMax = 255;
// A clear code every 32 codes keeps the decoder's table below 256 entries, so every code stays
// exactly one byte wide and the pixels need no real compression.
constexpr std::size_t kClearEvery = 32;

using PixelMap = std::array<std::array<std::uint8_t, kTimelineWidth>, kTimelineHeight>;
using ColumnLevels = std::array<int, kColumnCount + 1>;  // index 1 .. 86

int MinuteLevel(std::string_view text, std::size_t position) {
    if (position >= 1440)  // never read: the last column runs past the day's end
        return 0;
    if (position > text.size()) throw std::invalid_argument("timeline text is shorter than a day");
    const auto code = static_cast<unsigned char>(text[position - 1]);
    if (code < '0') throw std::overflow_error("timeline character below \"0\"");
    return code - '0';
}

// Column i covers the 1-based positions floor(16.7 i) .. floor(16.7 (i + 1)) - 1.
ColumnLevels MeasureColumns(std::string_view text) {
    ColumnLevels levels{};
    for (int i = 1; i <= kColumnCount; ++i) {
        const std::size_t first = 167 * i / 10;
        const std::size_t end = 167 * (i + 1) / 10;
        for (std::size_t p = first; p < end; ++p) levels[i] = std::max(levels[i], MinuteLevel(text, p));
    }
    return levels;
}

std::uint8_t BackgroundPixel(int x, int y) {
    if (y == 0) return DarkGrey;
    if (y == kTimelineHeight - 1) return (x & 2) ? White : Grey;
    if (x == 0) return DarkGrey;
    if (x == 1 || x == 88) return Black;
    if (x == 89) return Grey;
    return (y == 1 || y == 14) ? Black : White;
}

PixelMap DrawTimeline(std::string_view text) {
    PixelMap pixels{};
    for (int y = 0; y < kTimelineHeight; ++y)
        for (int x = 0; x < kTimelineWidth; ++x) pixels[y][x] = BackgroundPixel(x, y);

    const ColumnLevels levels = MeasureColumns(text);
    const int highest = std::max(1, *std::max_element(levels.begin() + 1, levels.end()));
    for (int x = 2; x <= 87; ++x) {
        // The default rounding mode sends halves to the even neighbour: 5.5 gives 6, 4.5 gives 4.
        const int h = static_cast<int>(std::nearbyint((11.0 / highest) * levels[x - 1]));
        for (int y = 13; y >= 13 - h; --y) pixels[y][x] = Red;
    }
    return pixels;
}

void PutWord(GifBuffer& gif, int value) {
    gif.gifput(static_cast<std::uint8_t>(value & 0xFF));
    gif.gifput(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void PutHeader(GifBuffer& gif) {
    for (char c : std::string_view("GIF87a")) gif.gifput(static_cast<std::uint8_t>(c));
    PutWord(gif, kTimelineWidth);   // logical screen width
    PutWord(gif, kTimelineHeight);  // logical screen height
    gif.gifput(0xC6);               // global table, colour resolution 4, unsorted, 128 entries
    gif.gifput(0);                  // background colour index
    gif.gifput(0);                  // pixel aspect ratio
}

void PutColourTable(GifBuffer& gif) {
    static constexpr std::uint8_t kUsed[][3] = {{0, 0, 0}, {66, 66, 66}, {132, 132, 132}, {255, 255, 255}, {255, 0, 0}};
    for (int i = 0; i < kPaletteEntries; ++i) {
        const std::uint8_t* rgb = i < 5 ? kUsed[i] : kUsed[White];
        for (int c = 0; c < 3; ++c) gif.gifput(rgb[c]);
    }
}

void PutImageDescriptor(GifBuffer& gif) {
    gif.gifput(0x2C);  // image separator
    PutWord(gif, 0);   // left
    PutWord(gif, 0);   // top
    PutWord(gif, kTimelineWidth);
    PutWord(gif, kTimelineHeight);
    gif.gifput(0);  // no local table, not interlaced
}

// Every pixel is a literal 8-bit code; each sub-block starts with a clear code and repeats it
// every 32 bytes, so a full sub-block carries 8 clear codes and 247 pixels.
void PutImageData(GifBuffer& gif, const PixelMap& pixels) {
    gif.gifput(7);  // LZW minimum code size

    std::string block;
    auto flush = [&] {
        gif.gifput(static_cast<std::uint8_t>(block.size()));
        for (char c : block) gif.gifput(static_cast<std::uint8_t>(c));
        block.clear();
    };
    for (const auto& row : pixels) {
        for (std::uint8_t pixel : row) {
            if (block.size() == kSubBlockMax) flush();
            if (block.size() % kClearEvery == 0) block.push_back(static_cast<char>(kClearCode));
            block.push_back(static_cast<char>(pixel));
        }
    }
    if (block.size() == kSubBlockMax) flush();
    block.push_back(static_cast<char>(kEndCode));
    flush();
    gif.gifput(0);  // block terminator
}

}  // namespace

std::string MakeTimelineGif(std::string_view TimeLineText) {
    const PixelMap pixels = DrawTimeline(TimeLineText);
    GifBuffer gif;
    PutHeader(gif);
    PutColourTable(gif);
    PutImageDescriptor(gif);
    PutImageData(gif, pixels);
    gif.gifput(0x3B);  // trailer
    return gif.Bytes();
}

}  // namespace app
