#pragma once

// Reads a JPEG still from disk and decodes it with TurboJPEG, straight into the planes the file holds
// (YCbCr at its own subsampling, or grey): no colour conversion or upsampling here, the scaler does
// both in one pass.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

extern "C" {
#include <libavutil/pixfmt.h>
}

namespace video {

// A decoded still as swscale takes it. The planes belong to the reader that made it.
struct DecodedStill {
    int width = 0;
    int height = 0;
    AVPixelFormat format = AV_PIX_FMT_NONE;
    const uint8_t* planes[3] = {};
    int strides[3] = {};
};

class StillReader {
public:
    StillReader();
    ~StillReader();
    StillReader(const StillReader&) = delete;
    StillReader& operator=(const StillReader&) = delete;

    // Empty when the file cannot be read or does not decode whole: a truncated or damaged still counts
    // as unreadable rather than as a picture with a grey tail. The planes stay valid until the next Read.
    std::optional<DecodedStill> Read(const std::string& path);

private:
    bool ReadFile(const std::string& path);
    std::optional<DecodedStill> DecodePlanar(int width, int height, int subsampling);
    std::optional<DecodedStill> DecodePacked(int width, int height);

    void* decoder_ = nullptr;  // tjhandle
    std::vector<unsigned char> bytes_;
    std::vector<uint8_t> pixels_;
};

}  // namespace video
