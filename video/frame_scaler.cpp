/*
 * Converts decoded stills into yuv420p video frames with swscale and letterboxes each still with
 * its aspect kept. Scale asks FitInside where the still belongs. Prepare keeps the cached
 * SwsContext when the source size, format and target size match the last call, and rebuilds it
 * otherwise. sws_scale then writes straight into the placed region of each plane. The object owns
 * the context and frees it when it is replaced or destroyed.
 */
#include "video/frame_scaler.h"

#include <cstring>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace video {

namespace {

// Black in video range.
constexpr uint8_t kBlackLuma = 16;
constexpr uint8_t kBlackChroma = 128;

void FillBlack(AVFrame& frame) {
    // Luma is filled at full size; the chroma planes are half as wide and half as tall in 4:2:0.
    for (int y = 0; y < frame.height; ++y) std::memset(frame.data[0] + y * frame.linesize[0], kBlackLuma, frame.width);
    for (int plane = 1; plane < 3; ++plane) {
        for (int y = 0; y < frame.height / 2; ++y) {
            std::memset(frame.data[plane] + y * frame.linesize[plane], kBlackChroma, frame.width / 2);
        }
    }
}

// JPEG's YCbCr is BT.601 over the full 0..255 range; the video gets BT.601 in 16..235. The ranges go in
// before the context is set up: changed afterwards, a same-size 4:2:0 still would take swscale's plain
// plane copy and keep its full range.
SwsContext* MakeContext(FrameSize source, AVPixelFormat format, FrameSize target) {
    SwsContext* context = sws_alloc_context();
    if (!context) return nullptr;
    constexpr int kFullRange = 1, kVideoRange = 0;
    // The chain stops at the first option swscale rejects.
    const bool set = av_opt_set_int(context, "srcw", source.width, 0) >= 0 &&
                     av_opt_set_int(context, "srch", source.height, 0) >= 0 &&
                     av_opt_set_int(context, "src_format", format, 0) >= 0 &&
                     av_opt_set_int(context, "src_range", kFullRange, 0) >= 0 &&
                     av_opt_set_int(context, "dstw", target.width, 0) >= 0 &&
                     av_opt_set_int(context, "dsth", target.height, 0) >= 0 &&
                     av_opt_set_int(context, "dst_format", AV_PIX_FMT_YUV420P, 0) >= 0 &&
                     av_opt_set_int(context, "dst_range", kVideoRange, 0) >= 0 &&
                     av_opt_set_int(context, "sws_flags", SWS_BICUBIC, 0) >= 0;
    if (!set || sws_init_context(context, nullptr, nullptr) < 0) {
        sws_freeContext(context);
        return nullptr;
    }
    return context;
}

}  // namespace

FrameScaler::~FrameScaler() {
    sws_freeContext(context_);
}

bool FrameScaler::Prepare(const DecodedStill& still, const Placement& placement) {
    const FrameSize source{still.width, still.height};
    const FrameSize target{placement.width, placement.height};
    // A still with the same size, format and target reuses the context, so a day of same-sized
    // stills builds it once.
    if (context_ && source == source_ && still.format == sourceFormat_ && target == target_) return true;
    sws_freeContext(context_);
    context_ = MakeContext(source, still.format, target);
    // On failure context_ stays null, so the next call tries to build it again.
    if (!context_) return false;
    source_ = source;
    sourceFormat_ = still.format;
    target_ = target;
    return true;
}

bool FrameScaler::Scale(const DecodedStill& still, AVFrame& frame) {
    const Placement placement = FitInside({still.width, still.height}, {frame.width, frame.height});
    if (!Prepare(still, placement)) return false;
    // The bars are painted only when they are needed; otherwise the scaled still covers every
    // pixel.
    if (placement.width != frame.width || placement.height != frame.height) FillBlack(frame);
    // FitInside keeps x and y even, so halving them for chroma is exact. Placing a 600-wide image
    // in a 640-wide frame gives x = 40/4·2 = 20 and a chroma offset of 10.
    uint8_t* const target[3] = {
        frame.data[0] + placement.y * frame.linesize[0] + placement.x,
        frame.data[1] + placement.y / 2 * frame.linesize[1] + placement.x / 2,
        frame.data[2] + placement.y / 2 * frame.linesize[2] + placement.x / 2,
    };
    // sws_scale returns the height of the output it wrote; any other value counts as a failure.
    return sws_scale(context_, still.planes, still.strides, 0, still.height, target, frame.linesize) ==
           placement.height;
}

}  // namespace video
