#include "platform/jpeg/jpeg_library.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <new>
#include <utility>

#include <jconfig.h>
#include <turbojpeg.h>

namespace platform::jpeg {

namespace {

// Decoding: the accurate inverse DCT and fancy upsampling, the library's defaults for decoding.
// Encoding: the fast integer forward DCT, the library's default for encoding. `frames_bench --survey`
// measures every choice against the recorded still: the accurate forward DCT
// (TJFLAG_ACCURATEDCT) gains at most 0.04 dB and 1 % in size at no measurable speed, too little to
// change the bytes every viewer has been sent.
constexpr int kDecodeFlags = 0;
constexpr int kEncodeFlags = 0;

// Progressive files with thousands of scans can take minutes to decode; a recorder writes none, so
// such a file is treated as damaged. A warning stops the decode at once: the picture is not whole.
constexpr int kDecodeSafetyFlags = TJFLAG_LIMITSCANS | TJFLAG_STOPONWARNING;

// Recorded stills are re-encoded as 4:2:0 colour, the usual camera layout.
constexpr int kEncodeSubsampling = TJSAMP_420;

struct HandleDeleter {
    void operator()(void* handle) const { tjDestroy(handle); }
};
using Handle = std::unique_ptr<void, HandleDeleter>;

struct FreeDeleter {
    void operator()(unsigned char* bytes) const { std::free(bytes); }
};

// The spare instance when there is one, else a new one.
Handle TakeOrMake(void** spare, void* (*make)()) {
    if (spare != nullptr && *spare != nullptr) return Handle(std::exchange(*spare, nullptr));
    return Handle(make());
}

void GiveBack(void*& spare, Handle& handle) {
    if (spare == nullptr) spare = handle.release();
}

// An instance that reported an error may keep failing every later call (libjpeg-turbo 2.1 leaves a
// decoder that gave up on a cut file unable to read any header again), so it is destroyed and the
// next call makes a fresh one.
Status Discard(Handle& handle, Status result) {
    handle.reset();
    return result;
}

}  // namespace

SpareCodecs::~SpareCodecs() {
    if (decoder_ != nullptr) tjDestroy(decoder_);
    if (encoder_ != nullptr) tjDestroy(encoder_);
}

struct Session {
    SpareCodecs* spares = nullptr;
    Handle decoder;
    Handle encoder;
    std::unique_ptr<unsigned char, FreeDeleter> file;
    size_t fileSize = 0;

    explicit Session(SpareCodecs* spares) : spares(spares) {}
    ~Session() {
        if (spares == nullptr) return;
        GiveBack(spares->decoder_, decoder);
        GiveBack(spares->encoder_, encoder);
    }
    Handle TakeDecoder() { return TakeOrMake(spares != nullptr ? &spares->decoder_ : nullptr, tjInitDecompress); }
    Handle TakeEncoder() { return TakeOrMake(spares != nullptr ? &spares->encoder_ : nullptr, tjInitCompress); }
};

CoreProperties::CoreProperties() = default;
CoreProperties::~CoreProperties() = default;

namespace {

// One open, one size query, one read (repeated only if the kernel returns less).
Status ReadWholeFile(const char* path, Session& session) {
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return kCannotOpenFile;
    Status status = kOk;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        status = kCannotOpenFile;
    } else if (info.st_size == 0) {
        status = kNotJpeg;
    } else {
        const auto size = static_cast<size_t>(info.st_size);
        // Not zero-filled: every byte is overwritten by the read or the file is rejected.
        session.file.reset(static_cast<unsigned char*>(std::malloc(size)));
        session.fileSize = 0;
        if (!session.file) status = kCannotReadFile;
        while (status == kOk && session.fileSize < size) {
            const ssize_t got = ::read(fd, session.file.get() + session.fileSize, size - session.fileSize);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;  // the file shrank under us: the decoder will see the short data
            session.fileSize += static_cast<size_t>(got);
        }
    }
    ::close(fd);
    return status;
}

int PixelFormatOf(Color color) {
    return color == Color::kRgb ? TJPF_RGB : TJPF_BGR;
}

// Row pitch in bytes, or -1 when the DIB fields do not describe 3-channel rows that fit in an int.
int PitchOf(const CoreProperties& p) {
    if (p.DIBChannels != 3 || p.DIBWidth < 1 || p.DIBPadBytes < 0) return -1;
    const long long pitch = static_cast<long long>(p.DIBWidth) * 3 + p.DIBPadBytes;
    return pitch > INT_MAX ? -1 : static_cast<int>(pitch);
}

int RowOrderFlag(const CoreProperties& p) {
    return p.DIBHeight < 0 ? TJFLAG_BOTTOMUP : 0;
}

int RowCount(const CoreProperties& p) {
    return p.DIBHeight < 0 ? -p.DIBHeight : p.DIBHeight;
}

Status ReadParameters(CoreProperties& p) {
    if (p.JPGFile == nullptr) return kInvalidArgument;
    Session& session = *p.session;
    if (const Status status = ReadWholeFile(p.JPGFile, session); status != kOk) return status;
    if (!session.decoder) session.decoder = session.TakeDecoder();
    if (!session.decoder) return kLibraryUnavailable;
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    if (tjDecompressHeader3(session.decoder.get(), session.file.get(), session.fileSize, &width, &height, &subsampling,
                            &colorspace) != 0 ||
        width < 1 || height < 1) {
        return Discard(session.decoder,
                       kNotJpeg);  // a stream cut before its frame header parses as tables only, with no size
    }
    p.JPGWidth = width;
    p.JPGHeight = height;
    p.JPGChannels = colorspace == TJCS_GRAY ? 1 : (colorspace == TJCS_CMYK || colorspace == TJCS_YCCK ? 4 : 3);
    return kOk;
}

Status ReadWholeImage(CoreProperties& p) {
    Session& session = *p.session;
    if (!session.file || !session.decoder) return kInvalidArgument;  // parameters not read first
    const int pitch = PitchOf(p);
    if (p.DIBBytes == nullptr || pitch < 0 || p.DIBWidth != p.JPGWidth || RowCount(p) != p.JPGHeight) {
        return kInvalidArgument;
    }
    const int flags = kDecodeFlags | kDecodeSafetyFlags | RowOrderFlag(p);
    if (tjDecompress2(session.decoder.get(), session.file.get(), session.fileSize, p.DIBBytes, p.DIBWidth, pitch,
                      RowCount(p), PixelFormatOf(p.DIBColor), flags) == 0) {
        return kOk;
    }
    const Status status = tjGetErrorCode(session.decoder.get()) == TJERR_WARNING ? kIncompleteData : kCorruptData;
    return Discard(session.decoder, status);
}

}  // namespace

Status Init(CoreProperties& properties, SpareCodecs* spares) {
    CoreProperties& p = properties;
    p.session.reset(new (std::nothrow) Session(spares));
    if (!p.session) return kLibraryUnavailable;
    p.DIBChannels = 3;
    p.DIBColor = Color::kBgr;
    p.JPGColor = Color::kYCbCr;
    p.jquality = 75;
    return kOk;
}

Status Read(CoreProperties& properties, ReadMode mode) {
    if (!properties.session) return kInvalidArgument;
    switch (mode) {
        case ReadMode::kFileParameters: return ReadParameters(properties);
        case ReadMode::kFileWholeImage: return ReadWholeImage(properties);
    }
    return kInvalidArgument;
}

Status Write(CoreProperties& properties, WriteMode mode) {
    CoreProperties& p = properties;
    if (!p.session || mode != WriteMode::kBufferWholeImage) return kInvalidArgument;
    const int pitch = PitchOf(p);
    if (p.DIBBytes == nullptr || p.JPGBytes == nullptr || pitch < 0 || p.DIBHeight == 0 || p.JPGWidth != p.DIBWidth ||
        p.JPGHeight != RowCount(p) || p.jquality < 1 || p.jquality > 100) {
        return kInvalidArgument;
    }
    // With a fixed buffer TurboJPEG assumes the worst-case room and would write past a smaller one.
    if (p.JPGSizeBytes < WorstCaseJpegSize(p.JPGWidth, p.JPGHeight)) return kBufferTooSmall;
    Session& session = *p.session;
    if (!session.encoder) session.encoder = session.TakeEncoder();
    if (!session.encoder) return kLibraryUnavailable;
    unsigned char* output = p.JPGBytes;
    unsigned long written = static_cast<unsigned long>(p.JPGSizeBytes);
    const int flags = kEncodeFlags | TJFLAG_NOREALLOC | RowOrderFlag(p);
    if (tjCompress2(session.encoder.get(), p.DIBBytes, p.DIBWidth, pitch, p.JPGHeight, PixelFormatOf(p.DIBColor),
                    &output, &written, kEncodeSubsampling, p.jquality, flags) != 0 ||
        output != p.JPGBytes) {
        return Discard(session.encoder, kEncodeFailed);
    }
    p.JPGSizeBytes = static_cast<int32_t>(written);
    return kOk;
}

Status Free(CoreProperties& properties) {
    properties.session.reset();
    return kOk;
}

uint32_t GetLibVersion() {
    return LIBJPEG_TURBO_VERSION_NUMBER;
}

int64_t WorstCaseJpegSize(int32_t width, int32_t height) {
    if (width < 1 || height < 1) return -1;
    return static_cast<int64_t>(tjBufSize(width, height, kEncodeSubsampling));
}

int TurboDecodeFlags() {
    return kDecodeFlags | kDecodeSafetyFlags;
}
int TurboEncodeFlags() {
    return kEncodeFlags;
}

}  // namespace platform::jpeg
