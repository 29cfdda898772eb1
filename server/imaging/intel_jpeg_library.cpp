/*
 * Decodes a JPEG file into a DIBSection's pixel memory and encodes a DIBSection into a caller's
 * buffer. Each call runs one library session: Init, then Read or Write, with Session freeing the
 * library state at the end. The section's bits pointer, width, negated height and per-row pad are
 * handed to the library, so it reads or writes the section's memory in place with no copy between
 * them. Any status other than kOk becomes an IntelJPEGLibraryError carrying that status.
 */
#include "server/imaging/intel_jpeg_library.h"

#include <stdexcept>

#include "platform/jpeg/jpeg_library.h"

namespace jpeg = platform::jpeg;

namespace server::imaging::IntelJPEGLibrary {

namespace {

// The library version value that ReportedJpegSize compares against; sizes from any other version
// are passed through unchanged.
constexpr uint32_t kBuildReportingExtraBytes = 0x600288C0;
constexpr int32_t kExtraBytesReported = 578;

// Pad bytes after each row's last pixel: the section's stride minus three bytes a pixel, so a
// width of 10 with a 32-byte stride gives 32 - 30 = 2. The multiply and the subtract are both
// checked, and BytesPerScanLine may itself throw.
int32_t CheckedPadBytes(const DIBSection& dib, int32_t width) {
    int32_t rowBytes = 0;
    int32_t pad = 0;
    if (__builtin_mul_overflow(width, 3, &rowBytes) || __builtin_sub_overflow(dib.BytesPerScanLine(), rowBytes, &pad)) {
        throw std::overflow_error("Overflow");
    }
    return pad;
}

// Free runs on every way out, exceptions included; after a failed Init it has nothing to release.
struct Session {
    jpeg::CoreProperties properties;
    ~Session() { jpeg::Free(properties); }
};

}  // namespace

bool LoadFromJpegFile(DIBSection& dib, const std::string& fileName, jpeg::SpareCodecs* codecs) {
    Session session;
    jpeg::CoreProperties& p = session.properties;
    if (const jpeg::Status status = jpeg::Init(p, codecs); status != jpeg::kOk) {
        throw IntelJPEGLibraryError("Failed to initialise the IJL library: ", status);
    }
    p.JPGFile = fileName.c_str();
    if (const jpeg::Status status = jpeg::Read(p, jpeg::ReadMode::kFileParameters); status != jpeg::kOk) {
        throw IntelJPEGLibraryError("Failed to read JPG: ", status);
    }
    // One-channel files are decoded as grey and all others as YCbCr; the DIB side is set to three
    // channels below either way.
    p.JPGColor = p.JPGChannels == 1 ? jpeg::Color::kGray : jpeg::Color::kYCbCr;
    // Create releases the old image first, so a false here leaves dib empty, not holding its
    // earlier picture.
    if (!dib.Create(p.JPGWidth, p.JPGHeight)) return false;
    p.DIBWidth = p.JPGWidth;
    p.DIBPadBytes = CheckedPadBytes(dib, p.JPGWidth);
    p.DIBHeight = -p.JPGHeight;  // bottom-up rows: the JPEG's top row lands in the last memory row
    p.DIBChannels = 3;
    p.DIBBytes = dib.DIBSectionBitsPtr();
    if (const jpeg::Status status = jpeg::Read(p, jpeg::ReadMode::kFileWholeImage); status != jpeg::kOk) {
        throw IntelJPEGLibraryError("Cannot read Image Data from file: ", status);
    }
    return true;
}

bool SaveToJpegBuffer(DIBSection& dib, unsigned char* bufferAddress, int32_t& bufferSize, int32_t quality,
                      jpeg::SpareCodecs* codecs) {
    Session session;
    jpeg::CoreProperties& p = session.properties;
    if (const jpeg::Status status = jpeg::Init(p, codecs); status != jpeg::kOk) {
        throw IntelJPEGLibraryError("Failed to initialise the IJL library: ", status);
    }
    p.DIBWidth = dib.Width();
    p.DIBHeight = -dib.Height();
    p.DIBBytes = dib.DIBSectionBitsPtr();
    p.DIBPadBytes = CheckedPadBytes(dib, dib.Width());
    p.JPGWidth = dib.Width();
    p.JPGHeight = dib.Height();
    p.jquality = quality;
    p.JPGBytes = bufferAddress;
    p.JPGSizeBytes = bufferSize;
    if (const jpeg::Status status = jpeg::Write(p, jpeg::WriteMode::kBufferWholeImage); status != jpeg::kOk) {
        throw IntelJPEGLibraryError("Failed to save to JPG: ", status);
    }
    bufferSize = ReportedJpegSize(p.JPGSizeBytes, jpeg::GetLibVersion());
    return true;
}

int32_t RequiredJpegBufferSize(const DIBSection& dib) {
    const int64_t worstCase = jpeg::WorstCaseJpegSize(dib.Width(), dib.Height());
    if (worstCase > INT32_MAX) throw std::overflow_error("Overflow");
    return static_cast<int32_t>(worstCase);
}

int32_t ReportedJpegSize(int32_t jpegSizeBytes, uint32_t version) {
    return version == kBuildReportingExtraBytes ? jpegSizeBytes - kExtraBytesReported : jpegSizeBytes;
}

}  // namespace server::imaging::IntelJPEGLibrary
