/*
 * Keeps the start and stop video markers as references into the catalogue and feeds a video
 * encoder the frames between them. Markers are placed on the current frame or by file name. They
 * are kept in order by swapping them when the stop marker cannot be reached going forward from the
 * start, and they are announced through MarkerChanged with the frame's path. The feed needs
 * PrepareForAVI or TotalAVIFrames to set its cursor before NextAVIImage is called repeatedly.
 */
#include "control/panel/video_markers.h"

#include <utility>

#include "control/panel/still_name.h"

namespace replaypane {

VideoMarkers::VideoMarkers(Catalogue& catalogue, ControlEvents& events, SurfaceLink& surface)
    : catalogue_(catalogue), events_(events), surface_(surface) {}

void VideoMarkers::SetStartMarker() {
    PlaceOnCurrent(kStart);
}
void VideoMarkers::SetStopMarker() {
    PlaceOnCurrent(kStop);
}

void VideoMarkers::PlaceOnCurrent(Marker marker) {
    const Marker other = marker == kStart ? kStop : kStart;
    FrameRef& placed = Ref(marker);
    // With no current frame only the stop marker moves, to the day's last frame; the start marker
    // keeps its old value.
    if (catalogue_.Current() != kNoFrame)
        placed = catalogue_.Current();
    else if (marker == kStop)
        placed = catalogue_.Last();

    if (placed != kNoFrame && placed == Ref(other)) start_ = stop_ = kNoFrame;  // both on one frame: that cuts nothing
    // Also reached when neither marker was ever set: both are then announced as empty.
    if (start_ == kNoFrame && stop_ == kNoFrame) {
        events_.MarkerChanged(kStart, {});
        events_.MarkerChanged(kStop, {});
        surface_->RepaintTimelineStrip();
        return;
    }
    if (placed == kNoFrame) return;

    // Order them only when both are set: with one marker alone there is nothing to order.
    bool exchanged = false;
    // When no path leads forward from start to stop, the two are in the wrong order; the swap
    // moves the other marker too, so it is announced as well.
    if (Ref(other) != kNoFrame && StepsFromStartToStop() < 0) {
        std::swap(start_, stop_);
        exchanged = true;
    }
    surface_->RepaintPanel();
    Announce(marker);
    if (exchanged) Announce(other);
}

std::string VideoMarkers::MarkerName(Marker marker) const {
    const FrameRef ref = marker == kStart ? start_ : stop_;
    return ref == kNoFrame ? std::string() : std::string(catalogue_.Entry(ref).Name());
}

int VideoMarkers::MarkerMinute(Marker marker) const {
    const FrameRef ref = marker == kStart ? start_ : stop_;
    return ref == kNoFrame ? -1 : catalogue_.Entry(ref).minute;
}

void VideoMarkers::SetMarkerByName(Marker marker, const std::string& name) {
    if (name.empty()) {
        Ref(marker) = kNoFrame;
        events_.MarkerChanged(marker, {});
        return;
    }
    // The normal name "20030512101530.jpg" gives hhmm 1015, which is minute 615; the lookup
    // answers a minute at or after it, or a negative value when there is none.
    const int minute = catalogue_.Minutes().FindAtOrAfter(MarkerMinuteFromName(name, catalogue_.KestleStyle()));
    if (minute < 0) {
        events_.MarkerChanged(marker, {});
        return;
    }
    FrameRef ref = catalogue_.Minutes()[minute];
    const int slotMinute = catalogue_.Entry(ref).minute;
    // Walks forward within that slot's minute until the name matches; running past the minute
    // stops on the next minute's first frame, and the marker lands there.
    while (ref != kNoFrame && catalogue_.Entry(ref).Name() != name && catalogue_.Entry(ref).minute <= slotMinute)
        ref = catalogue_.Next(ref);
    if (ref == kNoFrame) {
        events_.MarkerChanged(marker, {});
        return;
    }
    Ref(marker) = ref;
    surface_->RepaintTimelineStrip();
    Announce(marker);
}

int32_t VideoMarkers::StepsFromStartToStop() const {
    int32_t steps = 0;
    for (FrameRef ref = start_; ref != kNoFrame; ref = catalogue_.Next(ref), ++steps)
        if (ref == stop_) return steps;
    return -1;
}

int16_t VideoMarkers::PrepareForAVI() {
    if (start_ == kNoFrame || stop_ == kNoFrame) return 1;
    feedCursor_ = start_;
    // The frame before start, so the stop test in NextAVIImage cannot fire before the stop frame
    // itself has been handed out.
    feedLast_ = catalogue_.Prev(start_);
    return 0;
}

int32_t VideoMarkers::TotalAVIFrames() {
    feedCursor_ = start_;
    if (start_ == kNoFrame || stop_ == kNoFrame || start_ == stop_) return 0;
    // Mend: with the stop marker before the start marker (possible only when placed by name) the feed
    // would run to the end of the day, so the honest count of frames between them is 0.
    const int32_t steps = StepsFromStartToStop();
    // The count is inclusive: a stop three steps after the start gives 4 frames.
    return steps < 0 ? 0 : steps + 1;
}

std::string VideoMarkers::NextAVIImage() {
    // Empty once the stop frame has been returned or the day has run out; the cursor is cleared so
    // later calls stay empty.
    if (feedCursor_ == kNoFrame || feedLast_ == stop_) {
        feedCursor_ = kNoFrame;
        return {};
    }
    std::string path = catalogue_.FramePath(feedCursor_);
    feedLast_ = feedCursor_;
    feedCursor_ = catalogue_.Next(feedCursor_);
    return path;
}

void VideoMarkers::Forget() {
    start_ = stop_ = feedCursor_ = feedLast_ = kNoFrame;
}

}  // namespace replaypane
