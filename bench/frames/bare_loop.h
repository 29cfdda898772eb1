#pragma once

// The bare TurboJPEG decode-then-encode loop that the frame benchmarks measure our frames against.

#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include <turbojpeg.h>

namespace bench {

inline std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Where the bare loop's pixels start, past a 64-byte boundary. A plain heap block of frame size is a
// mapping of its own whose usable bytes start 16 bytes in, which is where the loop puts them by default;
// 0 shows the cost of rows on a 32-byte boundary, where the codec's colour conversion runs slower.
constexpr size_t kPlainBlockOffset = 16;

// The bare library: decode into a plain pixel buffer, encode into a worst-case buffer, reusing both.
class BareLoop {
public:
    BareLoop(const std::string& jpeg, int decodeFlags, int encodeFlags, int rowOrderFlag = 0,
             size_t pixelOffset = kPlainBlockOffset)
        : jpeg_(jpeg), decodeFlags_(decodeFlags | rowOrderFlag), encodeFlags_(encodeFlags | rowOrderFlag) {
        int subsampling = 0, colorspace = 0;
        if (tjDecompressHeader3(decoder_, Bytes(), jpeg_.size(), &width_, &height_, &subsampling, &colorspace) != 0) {
            throw std::runtime_error(tjGetErrorStr2(decoder_));
        }
        block_.resize(static_cast<size_t>(width_) * 3 * height_ + 128);
        const auto base = reinterpret_cast<uintptr_t>(block_.data());
        pixels_ = block_.data() + ((base + 63) / 64 * 64 + pixelOffset - base);
        room_ = tjBufSize(width_, height_, TJSAMP_420);
        output_ = tjAlloc(static_cast<int>(room_));
    }
    ~BareLoop() {
        tjFree(output_);
        tjDestroy(decoder_);
        tjDestroy(encoder_);
    }
    BareLoop(const BareLoop&) = delete;
    BareLoop& operator=(const BareLoop&) = delete;

    // Returns the JPEG size.
    unsigned long Frame(int quality) {
        if (tjDecompress2(decoder_, Bytes(), jpeg_.size(), pixels_, width_, 0, height_, TJPF_BGR, decodeFlags_) != 0) {
            throw std::runtime_error(tjGetErrorStr2(decoder_));
        }
        unsigned long size = room_;
        if (tjCompress2(encoder_, pixels_, width_, 0, height_, TJPF_BGR, &output_, &size, TJSAMP_420, quality,
                        encodeFlags_ | TJFLAG_NOREALLOC) != 0) {
            throw std::runtime_error(tjGetErrorStr2(encoder_));
        }
        return size;
    }
    const unsigned char* Output() const { return output_; }

private:
    const unsigned char* Bytes() const { return reinterpret_cast<const unsigned char*>(jpeg_.data()); }

    std::string jpeg_;
    int decodeFlags_;
    int encodeFlags_;
    tjhandle decoder_ = tjInitDecompress();
    tjhandle encoder_ = tjInitCompress();
    int width_ = 0;
    int height_ = 0;
    std::vector<unsigned char> block_;
    unsigned char* pixels_ = nullptr;
    unsigned long room_ = 0;
    unsigned char* output_ = nullptr;
};

}  // namespace bench
