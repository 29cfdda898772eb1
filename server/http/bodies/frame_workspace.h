#pragma once

#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/jpeg/jpeg_library.h"

namespace server::http {

// What re-encoding a still keeps from one frame to the next, so that a frame costs no codec set-up,
// no fresh pixel pages and no clearing of the encoder's room. Owned by whoever serves frames, one for
// each thread that does; LoadFrameBytes only borrows it.
struct FrameWorkspace {
    platform::jpeg::SpareCodecs codecs;
    platform::gdi::SparePixels pixels;
    // The encoder's room, grown to the largest still seen. Sizing a std::string to the room on every
    // frame would clear megabytes (about 5 % of a frame's time); copying out the JPEG, a few percent of
    // the room, costs far less.
    std::vector<unsigned char> encoderRoom;
};

}  // namespace server::http
