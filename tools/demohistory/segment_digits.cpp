/*
 * Draws digits, dashes and colons as filled rectangles shaped like seven-segment figures, so text
 * can be burnt into an image without a font. DrawSegmentText moves an x cursor left to right
 * through the text and passes each digit's bit mask to DrawSegments. DrawSegments lays out seven
 * bars in a cell half as wide as it is tall and fills those whose bits are set with the painter's
 * current brush.
 */
#include "tools/demohistory/segment_digits.h"

#include <QPainter>

#include <array>

namespace demohistory {

namespace {

// Segments a (top) b (top right) c (bottom right) d (bottom) e (bottom left) f (top left) g (middle), as bits.
constexpr std::array<unsigned, 10> kDigitSegments = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
constexpr unsigned kMiddleOnly = 0x40;

// Bit i of `segments` selects bars[i]. For height 30, w = 15, t = 3 and half = 15, so bar a is a 9
// by 3 rectangle at (x + 3, y).
void DrawSegments(QPainter& painter, QPoint at, int height, unsigned segments) {
    const int w = height / 2;
    const int t = std::max(2, height / 8);  // stroke thickness
    const int half = height / 2;
    const std::array<QRect, 7> bars = {
        QRect(at.x() + t, at.y(), w - 2 * t, t),                 // a
        QRect(at.x() + w - t, at.y() + t, t, half - t),          // b
        QRect(at.x() + w - t, at.y() + half, t, half - t),       // c
        QRect(at.x() + t, at.y() + height - t, w - 2 * t, t),    // d
        QRect(at.x(), at.y() + half, t, half - t),               // e
        QRect(at.x(), at.y() + t, t, half - t),                  // f
        QRect(at.x() + t, at.y() + half - t / 2, w - 2 * t, t),  // g
    };
    for (std::size_t i = 0; i < bars.size(); ++i) {
        // fillRect with the brush ignores the pen, so callers choose the colour with setBrush.
        if (segments & (1u << i)) painter.fillRect(bars[i], painter.brush());
    }
}

}  // namespace

int DrawSegmentText(QPainter& painter, QPoint origin, int height, std::string_view text) {
    const int digitWidth = height / 2;
    // For height 30, a digit or dash advances 15 + 5 = 20 pixels and a colon 3 + 5 = 8, so
    // "12:34:56" measures 6·20 + 2·8 = 136.
    const int gap = std::max(2, height / 6);
    const int t = std::max(2, height / 8);
    int x = origin.x();
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            DrawSegments(painter, {x, origin.y()}, height, kDigitSegments[static_cast<std::size_t>(c - '0')]);
            x += digitWidth + gap;
        } else if (c == '-') {
            DrawSegments(painter, {x, origin.y()}, height, kMiddleOnly);
            x += digitWidth + gap;
        } else if (c == ':') {
            painter.fillRect(QRect(x, origin.y() + height / 3 - t / 2, t, t), painter.brush());
            painter.fillRect(QRect(x, origin.y() + 2 * height / 3 - t / 2, t, t), painter.brush());
            x += t + gap;
        } else {
            // Any other character leaves a blank cell as wide as a digit.
            x += digitWidth + gap;
        }
    }
    // The width includes the gap after the last figure.
    return x - origin.x();
}

}  // namespace demohistory
