#pragma once

// Frame sizes of the video: H.264 in 4:2:0 wants even sides, and a still keeps its aspect.

namespace video {

struct FrameSize {
    int width = 0;
    int height = 0;
    bool operator==(const FrameSize&) const = default;
};

// Where a still lands inside a frame.
struct Placement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Placement&) const = default;
};

// The video's frame size for a first still of `still` (see ExportOptions::size for `requested`). Every
// side is even and at least 2; a side is never rounded up past what was asked for.
FrameSize OutputSize(FrameSize still, FrameSize requested);

// The largest even-sized rectangle of the still's aspect that fits the (even-sided) frame, centred on
// even offsets so that the chroma planes line up. Fills the frame when the shapes agree.
Placement FitInside(FrameSize still, FrameSize frame);

}  // namespace video
