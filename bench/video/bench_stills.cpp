/*
 * Decodes one JPEG still to tightly packed RGB with TurboJPEG, then writes `count` JPEG frames
 * made from it into `folder`, each with pseudo-random noise on every byte and a filled 48-pixel
 * block whose position moves with the frame index. One decoder and one encoder handle serve the
 * whole run. Any failure ends the loop, and it is thrown only after both handles are destroyed.
 */
#include "bench/video/bench_stills.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <turbojpeg.h>

namespace bench {

namespace {

constexpr int kQuality = 85;
constexpr int kBlock = 48;

// Reads the whole file as raw bytes and throws when it cannot be opened.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

std::vector<std::string> WriteStretch(const std::string& still, const std::string& folder, int count) {
    const std::string jpeg = ReadAll(still);
    tjhandle decoder = tjInitDecompress();
    tjhandle encoder = tjInitCompress();
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(jpeg.data());
    std::vector<unsigned char> base;
    bool ok = tjDecompressHeader3(decoder, bytes, jpeg.size(), &width, &height, &subsampling, &colorspace) == 0;
    if (ok) {
        // Three bytes per pixel because decoding asks for TJPF_RGB with a pitch of 0, which means
        // rows without padding.
        base.resize(static_cast<size_t>(width) * height * 3);
        ok = tjDecompress2(decoder, bytes, jpeg.size(), base.data(), width, 0, height, TJPF_RGB, 0) == 0;
    }
    std::vector<std::string> paths;
    // The generator is seeded once for the run, so frames differ from each other but the stretch
    // is the same on every run.
    uint32_t noise = 1;
    for (int i = 0; ok && i < count; ++i) {
        std::vector<unsigned char> frame = base;
        for (unsigned char& level : frame) {
            noise = noise * 1664525u + 1013904223u;
            // The top two bits give 0..3, so the shift is -2..+1; the clamp keeps 0 from wrapping
            // to 255.
            level = static_cast<unsigned char>(std::clamp(level + static_cast<int>(noise >> 30) - 2, 0, 255));
        }
        // The block steps 7 pixels right and 3 down per frame, wrapping within the room left
        // beside it; for example, at width 640, frame 100 gives 700 % 592 = 108. The max(1, …)
        // avoids a modulo by zero or a negative number when the image is no wider than the block.
        const int left = i * 7 % std::max(1, width - kBlock), top = i * 3 % std::max(1, height - kBlock);
        for (int y = top; y < std::min(height, top + kBlock); ++y) {
            // The row length is clipped at the right edge, and all three channels get 235.
            std::fill_n(&frame[(static_cast<size_t>(y) * width + left) * 3], std::min(kBlock, width - left) * 3, 235);
        }
        unsigned char* out = nullptr;
        unsigned long size = 0;
        ok = tjCompress2(encoder, frame.data(), width, 0, height, TJPF_RGB, &out, &size, TJSAMP_420, kQuality, 0) == 0;
        char name[32];
        std::snprintf(name, sizeof name, "/12%04d.jpg", i);
        const std::string path = folder + name;
        // A failed open or write of the temporary stream turns `ok` false, which ends the loop.
        if (ok) ok = static_cast<bool>(std::ofstream(path, std::ios::binary).write(reinterpret_cast<char*>(out), size));
        tjFree(out);
        paths.push_back(path);
    }
    tjDestroy(decoder);
    tjDestroy(encoder);
    // The handles are already destroyed, so throwing here leaves no TurboJPEG state behind.
    if (!ok) throw std::runtime_error("cannot make the benchmark's stills from " + still);
    return paths;
}

}  // namespace bench
