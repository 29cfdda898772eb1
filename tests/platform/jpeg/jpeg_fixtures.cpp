/*
 * Builds the JPEG stills that the imaging tests feed to the code under test, and reads results
 * back with TurboJPEG directly. MakeQuadrantJpeg and MakeBusyJpeg fill a tightly packed BGR
 * buffer, three bytes per pixel with no row padding, and hand it to Encode to compress. DecodeJpeg
 * goes the other way, into a fresh top-down buffer. Near compares decoded pixels with expected
 * colours, and TempDir::Write puts encoded bytes on disk for the file-based reads.
 */
#include "tests/platform/jpeg/jpeg_fixtures.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

#include <turbojpeg.h>

namespace imaging_test {

namespace {

// A pitch of 0 tells TurboJPEG that rows are width*3 bytes apart. The error text is taken from the
// handle before tjDestroy releases it. The output buffer and the handle are both freed before the
// throw, so a failed encode never returns partial bytes.
std::string Encode(const std::vector<unsigned char>& bgr, int width, int height, int subsampling, int quality) {
    tjhandle encoder = tjInitCompress();
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    const int status =
        tjCompress2(encoder, bgr.data(), width, 0, height, TJPF_BGR, &jpeg, &size, subsampling, quality, 0);
    std::string bytes = status == 0 ? std::string(reinterpret_cast<char*>(jpeg), size) : std::string();
    const std::string error = status == 0 ? "" : tjGetErrorStr2(encoder);
    tjFree(jpeg);
    tjDestroy(encoder);
    if (status != 0) throw std::runtime_error("fixture encode failed: " + error);
    return bytes;
}

}  // namespace

// Each pixel takes the colour of its quadrant, split at width/2 and height/2. With an odd width
// such as 7, columns 0-2 are left and 3-6 are right.
std::string MakeQuadrantJpeg(int width, int height, Kind kind) {
    std::vector<unsigned char> bgr(static_cast<size_t>(width) * height * 3);
    const Bgr greys[4] = {{kGreyTopLeft, kGreyTopLeft, kGreyTopLeft},
                          {kGreyTopRight, kGreyTopRight, kGreyTopRight},
                          {kGreyBottomLeft, kGreyBottomLeft, kGreyBottomLeft},
                          {kGreyBottomRight, kGreyBottomRight, kGreyBottomRight}};
    const Bgr colours[4] = {kTopLeft, kTopRight, kBottomLeft, kBottomRight};
    const Bgr* quadrants = kind == Kind::kColour ? colours : greys;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Indices 0 and 1 are the top half and 2 and 3 the bottom, plus 1 for the right half.
            // For example, in a 90x16 picture pixel (50, 3) gives 0 + 1, the top right.
            const Bgr c = quadrants[(y < height / 2 ? 0 : 2) + (x < width / 2 ? 0 : 1)];
            unsigned char* p = &bgr[(static_cast<size_t>(y) * width + x) * 3];
            // Bytes go in B, G, R order to match the TJPF_BGR layout given to Encode.
            p[0] = c.b;
            p[1] = c.g;
            p[2] = c.r;
        }
    }
    // TJSAMP_GRAY makes TurboJPEG write a single-channel JPEG from the BGR input. Colour uses
    // 4:4:4, so no chroma subsampling smears colour across the quadrant edges.
    return Encode(bgr, width, height, kind == Kind::kColour ? TJSAMP_444 : TJSAMP_GRAY, 95);
}

// The fixed seed makes the noisy picture identical on every run, so tests that cut it at fixed
// byte counts always cut the same bytes.
std::string MakeBusyJpeg(int width, int height) {
    std::vector<unsigned char> bgr(static_cast<size_t>(width) * height * 3);
    uint32_t state = 12345;
    for (size_t i = 0; i < bgr.size(); i += 3) {
        const size_t pixel = i / 3;
        const int x = static_cast<int>(pixel % width), y = static_cast<int>(pixel / width);
        state = state * 1664525u + 1013904223u;  // a little noise over smooth ramps, like a camera
        // The shifts add noise of 0-15, 0-15 and 0-31 to the three channels. The casts wrap modulo
        // 256, so a ramp near 255 plus noise folds back to a dark value.
        bgr[i] = static_cast<unsigned char>(x * 255 / width + (state >> 28));
        bgr[i + 1] = static_cast<unsigned char>(y * 255 / height + (state >> 27 & 15));
        bgr[i + 2] = static_cast<unsigned char>((x + y) * 7 + (state >> 26 & 31));
    }
    // 4:2:0 at quality 90, unlike the 4:4:4 quadrant stills.
    return Encode(bgr, width, height, TJSAMP_420, 90);
}

// The header is read first to size the buffer at width*height*3. A failure in either the header or
// the body resets the result to an empty Decoded, so callers check width to know whether decoding
// worked. The handle is destroyed on both paths.
Decoded DecodeJpeg(const void* jpeg, size_t size) {
    Decoded d;
    const auto* bytes = static_cast<const unsigned char*>(jpeg);
    tjhandle decoder = tjInitDecompress();
    int subsampling = 0, colorspace = 0;
    if (tjDecompressHeader3(decoder, bytes, size, &d.width, &d.height, &subsampling, &colorspace) == 0) {
        d.bgr.resize(static_cast<size_t>(d.width) * d.height * 3);
        if (tjDecompress2(decoder, bytes, size, d.bgr.data(), d.width, 0, d.height, TJPF_BGR, 0) != 0) d = Decoded{};
    } else {
        d = Decoded{};
    }
    tjDestroy(decoder);
    return d;
}

// The uint8_t channels are promoted to int before subtracting, so a difference can be negative and
// std::abs applies. For example, 250 against 255 is 5, within the default 8.
bool Near(Bgr actual, Bgr expected, int tolerance) {
    return std::abs(actual.b - expected.b) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
           std::abs(actual.r - expected.r) <= tolerance;
}

// Any existing file of that name is truncated. A failed open or write leaves the stream failed and
// throws with the path. An empty string produces an empty file.
std::string TempDir::Write(const std::string& name, const std::string& bytes) const {
    const std::string file = File(name);
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + file);
    return file;
}

}  // namespace imaging_test
