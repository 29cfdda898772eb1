#pragma once

// Our JPEG library: a properties record filled by the caller and a handful of calls that read a
// JPEG file into the caller's pixel rows or write the caller's pixel rows as JPEG into the caller's
// buffer. Backed by libjpeg-turbo's TurboJPEG API; pixels never pass through a buffer of ours.

#include <cstdint>
#include <memory>

namespace platform::jpeg {

// Status of every call: 0 is success, failures are negative.
enum Status : int {
    kOk = 0,
    kInvalidArgument = -1,  // a null pointer, a size that does not match, an unknown mode
    kCannotOpenFile = -2,   // missing, unreadable or not a regular file
    kCannotReadFile = -3,
    kNotJpeg = -4,         // the header could not be parsed
    kCorruptData = -5,     // the decoder gave up on the compressed data
    kIncompleteData = -6,  // the decoder warned (truncated or damaged data): the picture is not whole
    kBufferTooSmall = -7,  // the output room is below the worst case for the image
    kEncodeFailed = -8,
    kLibraryUnavailable = -9,  // a codec instance could not be created
};

enum class ReadMode { kFileParameters = 0, kFileWholeImage = 2 };
enum class WriteMode { kBufferWholeImage = 9 };

enum class Color { kRgb = 1, kBgr = 2, kYCbCr = 3, kGray = 4 };

struct Session;  // codec instances and the file's bytes between the two reads

// Codec instances kept between records: making one costs allocations and table set-up on every frame,
// and an instance is reset for each image anyway. An instance that reported an error is never kept.
// Owned by whoever runs the records, on one thread; it must outlive every record initialised with it.
class SpareCodecs {
public:
    SpareCodecs() = default;
    ~SpareCodecs();
    SpareCodecs(const SpareCodecs&) = delete;
    SpareCodecs& operator=(const SpareCodecs&) = delete;

private:
    friend struct Session;
    void* decoder_ = nullptr;
    void* encoder_ = nullptr;
};

// Value-initialise, then call Init. A negative DIBHeight means the rows are stored bottom-up
// (memory row 0 holds the picture's bottom row); a positive one means top-down.
struct CoreProperties {
    // Pixel side.
    unsigned char* DIBBytes = nullptr;
    int32_t DIBWidth = 0;
    int32_t DIBHeight = 0;
    int32_t DIBPadBytes = 0;  // bytes after each row's last pixel
    int32_t DIBChannels = 0;  // 3 is the only layout supported
    Color DIBColor = Color::kBgr;

    // JPEG side.
    const char* JPGFile = nullptr;      // NUL-terminated path, for the file reads
    unsigned char* JPGBytes = nullptr;  // output buffer, for the buffer write
    int32_t JPGSizeBytes = 0;           // room on entry to a write, bytes written after it
    int32_t JPGWidth = 0;
    int32_t JPGHeight = 0;
    int32_t JPGChannels = 0;
    // Informational on read: the colour space is taken from the file itself.
    Color JPGColor = Color::kYCbCr;

    int32_t jquality = 0;

    std::unique_ptr<Session> session;  // owned by the calls below; released by Free or with the record
    CoreProperties();
    ~CoreProperties();
    CoreProperties(const CoreProperties&) = delete;
    CoreProperties& operator=(const CoreProperties&) = delete;
};

// Sets the defaults: 3-channel BGR pixels, YCbCr JPEG, quality 75. With `spares`, the record takes its
// codec instances from them and gives them back when it is freed; without, it makes its own.
Status Init(CoreProperties& properties, SpareCodecs* spares = nullptr);

// kFileParameters reads JPGFile and fills JPGWidth, JPGHeight, JPGChannels (1 for greyscale).
// kFileWholeImage then decodes into DIBBytes, which must describe a JPGWidth x JPGHeight image; a
// decoder warning (a truncated or damaged file) is reported as kIncompleteData.
Status Read(CoreProperties& properties, ReadMode mode);

// Encodes the DIB rows as 4:2:0 colour JPEG at jquality into JPGBytes. The room in JPGSizeBytes
// must be at least WorstCaseJpegSize for the image, otherwise kBufferTooSmall and nothing is written.
Status Write(CoreProperties& properties, WriteMode mode);

// Releases the record's codec state. Safe on a record that holds none.
Status Free(CoreProperties& properties);

// Identifies the library build (libjpeg-turbo's version number, e.g. 2001005).
uint32_t GetLibVersion();

// The most bytes Write can produce for a width x height image; -1 for a size below 1 x 1.
int64_t WorstCaseJpegSize(int32_t width, int32_t height);

// The TurboJPEG flags Read and Write pass (besides row order and buffer handling), exposed so that
// a benchmark can run the bare library the same way.
int TurboDecodeFlags();
int TurboEncodeFlags();

}  // namespace platform::jpeg
