/*
 * Reads a JPEG file whole into a reused byte buffer, asks TurboJPEG for its size, subsampling and
 * colourspace, then decodes it either into separate planes at the file's own subsampling or into
 * packed BGR. Both decode paths write into one reused pixel buffer whose start is moved to a
 * 32-byte boundary, so a returned DecodedStill points into this reader and is overwritten by the
 * next Read. ReadFile fills bytes_, which the header call and both decoders then read.
 */
#include "video/still_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <turbojpeg.h>

namespace video {

namespace {

// swscale reads rows fastest from 32-byte boundaries.
constexpr int kRowAlignment = 32;

// Larger than any camera writes; a header claiming more is damage, not a picture to allocate for.
constexpr int kLargestSide = 16384;

// Rounds up to the next multiple of 32: 100 bytes gives 128, and 32 stays 32.
int Aligned(int bytes) {
    return (bytes + kRowAlignment - 1) / kRowAlignment * kRowAlignment;
}

AVPixelFormat PlanarFormat(int subsampling) {
    switch (subsampling) {
        case TJSAMP_444: return AV_PIX_FMT_YUV444P;
        case TJSAMP_422: return AV_PIX_FMT_YUV422P;
        case TJSAMP_420: return AV_PIX_FMT_YUV420P;
        case TJSAMP_GRAY: return AV_PIX_FMT_GRAY8;
        case TJSAMP_440: return AV_PIX_FMT_YUV440P;
        case TJSAMP_411: return AV_PIX_FMT_YUV411P;
        default: return AV_PIX_FMT_NONE;
    }
}

}  // namespace

StillReader::StillReader() : decoder_(tjInitDecompress()) {}

StillReader::~StillReader() {
    if (decoder_) tjDestroy(decoder_);
}

bool StillReader::ReadFile(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    // An empty file, a directory or any other non-regular file fails here, before anything is
    // allocated.
    bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0;
    if (ok) {
        bytes_.resize(static_cast<size_t>(info.st_size));
        size_t done = 0;
        while (ok && done < bytes_.size()) {
            const ssize_t got = read(fd, bytes_.data() + done, bytes_.size() - done);
            // A signal-interrupted read is retried; a zero return, meaning the file ended early,
            // or any other error ends the loop with ok false.
            if (got < 0 && errno == EINTR) continue;
            ok = got > 0;
            if (ok) done += static_cast<size_t>(got);
        }
    }
    close(fd);
    return ok;
}

std::optional<DecodedStill> StillReader::Read(const std::string& path) {
    if (!decoder_ || !ReadFile(path)) return std::nullopt;
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    if (tjDecompressHeader3(decoder_, bytes_.data(), bytes_.size(), &width, &height, &subsampling, &colorspace) != 0) {
        return std::nullopt;
    }
    if (width > kLargestSide || height > kLargestSide) return std::nullopt;
    // Planes are only meaningful for YCbCr and grey; RGB, CMYK and YCCK files go through packed BGR.
    const bool planar =
        (colorspace == TJCS_YCbCr || colorspace == TJCS_GRAY) && PlanarFormat(subsampling) != AV_PIX_FMT_NONE;
    // Planes whose subsampling has no matching pixel format fall back to packed BGR, like the
    // non-YCbCr colourspaces.
    return planar ? DecodePlanar(width, height, subsampling) : DecodePacked(width, height);
}

std::optional<DecodedStill> StillReader::DecodePlanar(int width, int height, int subsampling) {
    DecodedStill still{width, height, PlanarFormat(subsampling)};
    // Grey JPEGs have only the luma plane, so the other two pointers and strides stay zero.
    const int planeCount = subsampling == TJSAMP_GRAY ? 1 : 3;
    size_t offsets[3] = {};
    size_t total = 0;
    for (int i = 0; i < planeCount; ++i) {
        // Each plane's row is padded separately, so a 1001-pixel-wide luma plane gets a 1024-byte
        // stride.
        still.strides[i] = Aligned(tjPlaneWidth(i, width, subsampling));
        offsets[i] = total;
        total += static_cast<size_t>(still.strides[i]) * tjPlaneHeight(i, height, subsampling);
    }
    // The spare 32 bytes cover the shift applied to base below, which is between 1 and 32 bytes;
    // an already aligned buffer is still moved a full 32.
    pixels_.resize(total + kRowAlignment);
    uint8_t* base = pixels_.data() + (kRowAlignment - reinterpret_cast<uintptr_t>(pixels_.data()) % kRowAlignment);
    unsigned char* planes[3] = {};
    for (int i = 0; i < planeCount; ++i) {
        planes[i] = base + offsets[i];
        still.planes[i] = planes[i];
    }
    // Any failure, warnings included (a truncated file decodes with a grey tail and a warning), skips it.
    if (tjDecompressToYUVPlanes(decoder_, bytes_.data(), bytes_.size(), planes, width, still.strides, height, 0) != 0) {
        return std::nullopt;
    }
    return still;
}

std::optional<DecodedStill> StillReader::DecodePacked(int width, int height) {
    DecodedStill still{width, height, AV_PIX_FMT_BGR24};
    // Three bytes a pixel: a 100-pixel-wide still has 300-byte rows, padded to a 320-byte stride.
    still.strides[0] = Aligned(width * 3);
    pixels_.resize(static_cast<size_t>(still.strides[0]) * height + kRowAlignment);
    uint8_t* base = pixels_.data() + (kRowAlignment - reinterpret_cast<uintptr_t>(pixels_.data()) % kRowAlignment);
    still.planes[0] = base;
    if (tjDecompress2(decoder_, bytes_.data(), bytes_.size(), base, width, still.strides[0], height, TJPF_BGR, 0) !=
        0) {
        return std::nullopt;
    }
    return still;
}

}  // namespace video
