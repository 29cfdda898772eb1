#include "server/http/bodies/load_frame_bytes.h"

#include <algorithm>
#include <vector>

#include "server/http/bodies/read_file_bytes.h"
#include "server/imaging/dib_section.h"
#include "server/imaging/intel_jpeg_library.h"

namespace server::http {

namespace {

bool EndsInGif(const std::string& path) {
    return path.size() >= 4 && path.compare(path.size() - 4, 4, ".gif") == 0;
}

// The encoder's room, kept between frames and grown to the largest still seen. Sizing a std::string
// to the room on every frame would clear megabytes (about 5 % of a frame's time); copying out the
// JPEG, a few percent of the room, costs far less.
std::vector<unsigned char>& EncoderRoom(size_t size) {
    thread_local std::vector<unsigned char> room;
    if (room.size() < size) {
        room.clear();  // nothing to keep: no copy on growth
        room.resize(size);
    }
    return room;
}

}  // namespace

void LoadFrameBytes(const std::string& path, std::string& buffer, int32_t quality) {
    if (EndsInGif(path)) {
        ReadFileBytes(path, buffer);
        return;
    }
    imaging::DIBSection dib;
    const bool loaded = imaging::IntelJPEGLibrary::LoadFromJpegFile(dib, path);
    // The uncompressed size is the room, raised to the encoder's worst case, which small stills
    // exceed. An image that could not be created gets no room: the encoder then reports the failure.
    int32_t size = loaded ? std::max(dib.SizeImage(), imaging::IntelJPEGLibrary::RequiredJpegBufferSize(dib)) : 0;
    std::vector<unsigned char>& room = EncoderRoom(static_cast<size_t>(size));
    imaging::IntelJPEGLibrary::SaveToJpegBuffer(dib, room.data(), size, quality);
    buffer.assign(reinterpret_cast<const char*>(room.data()), static_cast<size_t>(size));
}

}  // namespace server::http
