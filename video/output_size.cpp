#include "video/output_size.h"

#include <algorithm>
#include <cstdint>

namespace video {

namespace {

constexpr int kSmallestSide = 2;

int EvenDown(int side) {
    return std::max(kSmallestSide, side - side % 2);
}

// `side` to the nearest even number, but not above `limit` (itself even).
int EvenNear(int64_t side, int limit) {
    const int64_t even = (side + 1) / 2 * 2;
    return static_cast<int>(std::clamp<int64_t>(even, kSmallestSide, limit));
}

// `length` scaled by `to` / `from`, to the nearest pixel.
int64_t Scale(int length, int to, int from) {
    return (int64_t{length} * to + from / 2) / from;
}

}  // namespace

Placement FitInside(FrameSize still, FrameSize frame) {
    Placement placement{0, 0, frame.width, frame.height};
    // Compare the aspects without division: wider than the frame means the width decides.
    if (int64_t{still.width} * frame.height >= int64_t{still.height} * frame.width) {
        placement.height = EvenNear(Scale(still.height, frame.width, still.width), frame.height);
    } else {
        placement.width = EvenNear(Scale(still.width, frame.height, still.height), frame.width);
    }
    placement.x = (frame.width - placement.width) / 4 * 2;
    placement.y = (frame.height - placement.height) / 4 * 2;
    return placement;
}

FrameSize OutputSize(FrameSize still, FrameSize requested) {
    if (requested.width <= 0 && requested.height <= 0) return {EvenDown(still.width), EvenDown(still.height)};
    if (requested.height <= 0) {
        const int width = EvenDown(requested.width);
        return {width, EvenNear(Scale(still.height, width, still.width), INT32_MAX - 1)};
    }
    if (requested.width <= 0) {
        const int height = EvenDown(requested.height);
        return {EvenNear(Scale(still.width, height, still.height), INT32_MAX - 1), height};
    }
    const Placement fitted = FitInside(still, {EvenDown(requested.width), EvenDown(requested.height)});
    return {fitted.width, fitted.height};
}

}  // namespace video
