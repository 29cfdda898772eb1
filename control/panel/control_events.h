#pragma once

#include <cstdint>
#include <string>

namespace replaypane {

// The six events a control raises to its host. The panel calls them synchronously, on the control's
// thread, from inside the call or timer tick that caused them; a handler may call back into the panel.
// Texts are bytes (one byte per character), frame paths as the catalogue hands them out.
class ControlEvents {
public:
    virtual ~ControlEvents() = default;

    // A new frame is to be shown; the empty text when playback ran past the last frame.
    virtual void UpdateImage(const std::string& imageFilename) = 0;
    // 0 = scan opened, 1 = every 250 stills examined, 2 = scan finished.
    virtual void LoadingSequence(int16_t state) = 0;
    // 2 = a scan finished without any frame; no other value is raised.
    virtual void OnError(int16_t errorEvent) = 0;
    virtual void OnPlay() = 0;
    virtual void OnStop() = 0;
    // markerId 0 = start, 1 = stop; markerName is the marker's frame path, empty when removed.
    virtual void MarkerChanged(int16_t markerId, const std::string& markerName) = 0;
};

}  // namespace replaypane
