#include "server/http/load_frame_bytes.h"

#include <algorithm>

#include "server/http/read_file_bytes.h"
#include "server/imaging/dib_section.h"
#include "server/imaging/intel_jpeg_library.h"

namespace {

bool EndsInGif(const std::string& path) { return path.size() >= 4 && path.compare(path.size() - 4, 4, ".gif") == 0; }

}  // namespace

void LoadFrameBytes(const std::string& path, std::string& buffer, int32_t quality) {
  if (EndsInGif(path)) {
    ReadFileBytes(path, buffer);
    return;
  }
  DIBSection dib;
  const bool loaded = IntelJPEGLibrary::LoadFromJpegFile(dib, path);
  // The uncompressed size is the room, raised to the encoder's worst case, which small stills
  // exceed. An image that could not be created gets no room: the encoder then reports the failure.
  const int32_t room = loaded ? std::max(dib.SizeImage(), IntelJPEGLibrary::RequiredJpegBufferSize(dib)) : 0;
  std::string frame(static_cast<size_t>(room), '\0');
  int32_t size = room;
  IntelJPEGLibrary::SaveToJpegBuffer(dib, reinterpret_cast<unsigned char*>(frame.data()), size, quality);
  frame.resize(static_cast<size_t>(size));
  buffer = std::move(frame);
}
