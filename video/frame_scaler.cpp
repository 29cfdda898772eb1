#include "video/frame_scaler.h"

#include <cstring>

extern "C" {
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

namespace video {

namespace {

// Black in video range.
constexpr uint8_t kBlackLuma = 16;
constexpr uint8_t kBlackChroma = 128;

void FillBlack(AVFrame& frame) {
    for (int y = 0; y < frame.height; ++y) std::memset(frame.data[0] + y * frame.linesize[0], kBlackLuma, frame.width);
    for (int plane = 1; plane < 3; ++plane) {
        for (int y = 0; y < frame.height / 2; ++y) {
            std::memset(frame.data[plane] + y * frame.linesize[plane], kBlackChroma, frame.width / 2);
        }
    }
}

}  // namespace

FrameScaler::~FrameScaler() {
    sws_freeContext(context_);
}

bool FrameScaler::Prepare(const DecodedStill& still, const Placement& placement) {
    const FrameSize source{still.width, still.height};
    const FrameSize target{placement.width, placement.height};
    if (context_ && source == source_ && still.format == sourceFormat_ && target == target_) return true;
    sws_freeContext(context_);
    context_ = sws_getContext(source.width, source.height, still.format, target.width, target.height,
                              AV_PIX_FMT_YUV420P, SWS_BICUBIC, nullptr, nullptr, nullptr);
    if (!context_) return false;
    source_ = source;
    sourceFormat_ = still.format;
    target_ = target;
    // JPEG's YCbCr is BT.601 over the full 0..255 range; the video gets BT.601 in 16..235.
    const int* bt601 = sws_getCoefficients(SWS_CS_ITU601);
    constexpr int kFullRange = 1, kVideoRange = 0, kNeutral = 1 << 16;
    sws_setColorspaceDetails(context_, bt601, kFullRange, bt601, kVideoRange, 0, kNeutral, kNeutral);
    return true;
}

bool FrameScaler::Scale(const DecodedStill& still, AVFrame& frame) {
    const Placement placement = FitInside({still.width, still.height}, {frame.width, frame.height});
    if (!Prepare(still, placement)) return false;
    if (placement.width != frame.width || placement.height != frame.height) FillBlack(frame);
    uint8_t* const target[3] = {
        frame.data[0] + placement.y * frame.linesize[0] + placement.x,
        frame.data[1] + placement.y / 2 * frame.linesize[1] + placement.x / 2,
        frame.data[2] + placement.y / 2 * frame.linesize[2] + placement.x / 2,
    };
    return sws_scale(context_, still.planes, still.strides, 0, still.height, target, frame.linesize) ==
           placement.height;
}

}  // namespace video
