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

std::vector<unsigned char>& EncoderRoom(FrameWorkspace& workspace, size_t size) {
    std::vector<unsigned char>& room = workspace.encoderRoom;
    if (room.size() < size) {
        room.clear();  // nothing to keep: no copy on growth
        room.resize(size);
    }
    return room;
}

}  // namespace

void LoadFrameBytes(const std::string& path, std::string& buffer, int32_t quality, FrameWorkspace& workspace) {
    if (EndsInGif(path)) {
        ReadFileBytes(path, buffer);
        return;
    }
    imaging::DIBSection dib(&workspace.pixels);
    const bool loaded = imaging::IntelJPEGLibrary::LoadFromJpegFile(dib, path, &workspace.codecs);
    // The uncompressed size is the room, raised to the encoder's worst case, which small stills
    // exceed. An image that could not be created gets no room: the encoder then reports the failure.
    int32_t size = loaded ? std::max(dib.SizeImage(), imaging::IntelJPEGLibrary::RequiredJpegBufferSize(dib)) : 0;
    std::vector<unsigned char>& room = EncoderRoom(workspace, static_cast<size_t>(size));
    imaging::IntelJPEGLibrary::SaveToJpegBuffer(dib, room.data(), size, quality, &workspace.codecs);
    buffer.assign(reinterpret_cast<const char*>(room.data()), static_cast<size_t>(size));
}

}  // namespace server::http
