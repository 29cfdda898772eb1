#pragma once

// The bridge between DIBSection and the JPEG library: decode a file straight into a section's
// pixel memory, encode a section straight into the caller's buffer. No state of its own between
// calls: codec instances come from the caller's spares when it passes them.
// Library failures throw IntelJPEGLibraryError (26001, "replayhost.IntelJPEGLibrary").

#include <cstdint>
#include <string>

#include "server/imaging/dib_section.h"
#include "server/imaging/intel_jpeg_library_error.h"

namespace platform::jpeg {
class SpareCodecs;
}

namespace server::imaging::IntelJPEGLibrary {

// Recreates `dib` at the JPEG's size and decodes the whole picture into it, upright; greyscale
// files give the same 24-bit image. False (no error) when the section cannot be created, and then
// `dib` is empty. Throws "Failed to read JPG: " + status when the file is missing or not a JPEG
// (`dib` untouched), and "Cannot read Image Data from file: " + status when the data is corrupt or
// cut short (`dib` keeps the image created at the JPEG's size: its content is not the picture).
bool LoadFromJpegFile(DIBSection& dib, const std::string& fileName, platform::jpeg::SpareCodecs* codecs = nullptr);

// Encodes `dib` at `quality` (1..100) into `bufferSize` bytes at `bufferAddress`; on true,
// `bufferSize` is the number of bytes written, never more than on entry. Throws
// "Failed to save to JPG: " + status, with `bufferSize` unchanged, when encoding fails, including
// an empty `dib` or a room below RequiredJpegBufferSize.
bool SaveToJpegBuffer(DIBSection& dib, unsigned char* bufferAddress, int32_t& bufferSize, int32_t quality,
                      platform::jpeg::SpareCodecs* codecs = nullptr);

// The room SaveToJpegBuffer needs for `dib`: the library's worst case for its size, which for
// very small images exceeds SizeImage. Throws std::overflow_error beyond 32 bits.
int32_t RequiredJpegBufferSize(const DIBSection& dib);

// The size reported by SaveToJpegBuffer for `jpegSizeBytes` written by library build `version`:
// one vendor build reported 578 bytes too many.
int32_t ReportedJpegSize(int32_t jpegSizeBytes, uint32_t version);

}  // namespace server::imaging::IntelJPEGLibrary
