#pragma once

#include <cstdint>
#include <string>

#include "control/panel/catalogue.h"
#include "control/panel/control_events.h"
#include "control/panel/surface_link.h"

namespace replaypane {

// The two video markers and the export feed that hands a video encoder the frames between them.
class VideoMarkers {
public:
    enum Marker : int16_t { kStart = 0, kStop = 1 };

    VideoMarkers(Catalogue& catalogue, ControlEvents& events, SurfaceLink& surface);

    // On the current frame (the stop marker falls back to the last frame of the day).
    void SetStartMarker();
    void SetStopMarker();
    // The marker's file name without day folder, or empty.
    std::string MarkerName(Marker marker) const;
    // Minute of day of the marker's frame, or -1.
    int MarkerMinute(Marker marker) const;
    // Places a marker on the still of that name, or on the first still of the next minute with stills
    // when the name is not found in its own minute.
    void SetMarkerByName(Marker marker, const std::string& name);

    int16_t PrepareForAVI();
    int32_t TotalAVIFrames();
    std::string NextAVIImage();

    // Removes both markers and the feed without events (their entries are about to be freed).
    void Forget();

private:
    FrameRef& Ref(Marker marker) { return marker == kStart ? start_ : stop_; }
    void PlaceOnCurrent(Marker marker);
    // Steps from the start marker to the stop marker; -1 when the stop marker is not met.
    int32_t StepsFromStartToStop() const;
    void Announce(Marker marker) { events_.MarkerChanged(marker, catalogue_.FramePath(Ref(marker))); }

    Catalogue& catalogue_;
    ControlEvents& events_;
    SurfaceLink& surface_;
    FrameRef start_ = kNoFrame;
    FrameRef stop_ = kNoFrame;
    FrameRef feedCursor_ = kNoFrame;
    FrameRef feedLast_ = kNoFrame;
};

}  // namespace replaypane
