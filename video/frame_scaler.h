#pragma once

// Puts decoded stills into the video's frames with swscale: each still keeps its aspect, centred, with
// black bars where its shape differs from the frame's (a camera that changed resolution mid-day), and
// its pixels move from JPEG's full range to the video range of BT.601 that players expect.

#include "video/output_size.h"
#include "video/still_reader.h"

struct AVFrame;
struct SwsContext;

namespace video {

class FrameScaler {
public:
    FrameScaler() = default;
    ~FrameScaler();
    FrameScaler(const FrameScaler&) = delete;
    FrameScaler& operator=(const FrameScaler&) = delete;

    // Fills `frame`, a writable yuv420p frame of the video's size. False when swscale cannot convert.
    bool Scale(const DecodedStill& still, AVFrame& frame);

private:
    bool Prepare(const DecodedStill& still, const Placement& placement);

    SwsContext* context_ = nullptr;
    // What context_ was made for: it is remade only when a still of another size or layout arrives.
    FrameSize source_;
    AVPixelFormat sourceFormat_ = AV_PIX_FMT_NONE;
    FrameSize target_;
};

}  // namespace video
