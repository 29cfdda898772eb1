/*
 * Owns one catalogue, one set of video markers, one playback engine and the scan state, and
 * answers the control's property and method calls mostly by forwarding them to those parts. The
 * markers and the engine share the catalogue and the surface link by reference, so both rely on
 * the panel keeping those alive for as long as they are. SetLooping and SetAVIControlsVisible
 * apply one rule to the marker buttons, reading the looping mode through the engine. SetDate holds
 * the engine busy while the day changes, and Play is refused while a scan is open.
 */
#include "control/panel/playback_panel.h"

#include "control/panel/catalogue.h"
#include "control/panel/playback_engine.h"
#include "control/panel/still_scan.h"
#include "control/panel/surface_link.h"
#include "control/panel/video_markers.h"
#include "platform/clock/clock.h"

namespace replaypane {

// Members are built in declaration order, so surface_ and catalogue_ exist before markers_ and
// engine_ take references to them.
PlaybackPanel::PlaybackPanel(ControlEvents& events)
    : events_(events),
      surface_(std::make_unique<SurfaceLink>()),
      catalogue_(std::make_unique<Catalogue>()),
      markers_(std::make_unique<VideoMarkers>(*catalogue_, events_, *surface_)),
      engine_(std::make_unique<PlaybackEngine>(*catalogue_, events_, *surface_)),
      scan_(std::make_unique<StillScan>()) {}

// Defaulted here, where the forward-declared parts are complete types, as std::unique_ptr needs in
// order to delete them.
PlaybackPanel::~PlaybackPanel() = default;

void PlaybackPanel::AttachSurface(SurfacePort* surface) {
    surface_->Attach(surface);
}
void PlaybackPanel::SetBusy(bool busy) {
    engine_->SetBusy(busy);
}

// --- stored properties ---------------------------------------------------------------------------

const std::string& PlaybackPanel::HistoryDir() const {
    return catalogue_->HistoryDir();
}
bool PlaybackPanel::Looping() const {
    return engine_->Looping();
}
bool PlaybackPanel::KestleStyle() const {
    return catalogue_->KestleStyle();
}
bool PlaybackPanel::UseFilename() const {
    return catalogue_->UseFilename();
}

// The whole text is kept: paths of any length work (no fixed-size path buffer anywhere).
void PlaybackPanel::SetHistoryDir(const std::string& historyDir) {
    catalogue_->SetHistoryDir(historyDir);
}

// The marker buttons show only when the video controls are on and the panel is outside looping
// mode; SetAVIControlsVisible keeps the same rule.
void PlaybackPanel::SetLooping(bool looping) {
    engine_->SetLooping(looping);
    (*surface_)->SetMarkerButtonsVisible(aviControlsVisible_ && !looping);
}

void PlaybackPanel::SetKestleStyle(bool kestleStyle) {
    catalogue_->SetKestleStyle(kestleStyle);
}
void PlaybackPanel::SetUseFilename(bool useFilename) {
    catalogue_->SetUseFilename(useFilename);
}
void PlaybackPanel::SetUpdateOnSeek(bool updateOnSeek) {
    updateOnSeek_ = updateOnSeek;
}

void PlaybackPanel::SetAVIControlsVisible(bool visible) {
    aviControlsVisible_ = visible;
    (*surface_)->SetMarkerButtonsVisible(visible && !engine_->Looping());
}

int32_t PlaybackPanel::Images() const {
    return images_;
}
// Held only until the next scan publishes its own count.
void PlaybackPanel::SetImages(int32_t images) {
    images_ = images;
}
const std::string& PlaybackPanel::TimeLine() const {
    return timeLine_;
}
void PlaybackPanel::SetTimeLine(const std::string& timeLine) {
    timeLine_ = timeLine;
}

// --- computed properties -------------------------------------------------------------------------

bool PlaybackPanel::IsPlaying() const {
    return engine_->IsPlaying();
}

int16_t PlaybackPanel::Date() const {
    return static_cast<int16_t>(catalogue_->SelectedDayNumber());
}

void PlaybackPanel::SetDate(int16_t dayNumber) {
    // The earlier busy state is put back afterwards, so a caller that already holds the panel
    // busy, such as the date dialog, stays busy.
    const bool wasBusy = engine_->Busy();
    engine_->SetBusy(true);  // no playback step sees a half-changed day
    int32_t day = dayNumber;
    // -1 stands for today by the platform's local clock, turned into the same day numbering.
    if (day == -1) {
        const platform::clock::LocalDate today = platform::clock::TodayLocal();
        day = DayNumberFromDate({today.year, today.month, today.day});
    }
    catalogue_->SelectDay(day);
    const CivilDay& selected = catalogue_->SelectedDay();
    (*surface_)->ShowDate(selected.day, selected.month, selected.year);
    engine_->SetBusy(wasBusy);
}

int16_t PlaybackPanel::LoopImages() const {
    return static_cast<int16_t>(engine_->LoopImages());
}
void PlaybackPanel::SetLoopImages(int16_t loopImages) {
    engine_->SetLoopImages(loopImages);
}
int16_t PlaybackPanel::Speed() const {
    return engine_->Speed();
}
void PlaybackPanel::SetSpeed(int16_t speed) {
    engine_->SetSpeed(speed);
}

// --- playback and markers ------------------------------------------------------------------------

void PlaybackPanel::Play() {
    // Refused while a scan is open, as PlaybackEngine::Play expects of its caller.
    if (scan_->inProgress) return;
    engine_->Play();
}

void PlaybackPanel::Stop() {
    engine_->Stop();
}

std::string PlaybackPanel::NextAVIImage() {
    return markers_->NextAVIImage();
}
int32_t PlaybackPanel::TotalAVIFrames() {
    return markers_->TotalAVIFrames();
}
int16_t PlaybackPanel::PrepareForAVI() {
    return markers_->PrepareForAVI();
}
void PlaybackPanel::SetStartMarker() {
    markers_->SetStartMarker();
}
void PlaybackPanel::SetStopMarker() {
    markers_->SetStopMarker();
}
std::string PlaybackPanel::StartMarkerTime() const {
    return markers_->MarkerName(VideoMarkers::kStart);
}
std::string PlaybackPanel::StopMarkerTime() const {
    return markers_->MarkerName(VideoMarkers::kStop);
}

// An empty name clears the marker; VideoMarkers decides how a name is matched.
void PlaybackPanel::SetStartMarkerTime(const std::string& imageFilename) {
    markers_->SetMarkerByName(VideoMarkers::kStart, imageFilename);
}

void PlaybackPanel::SetStopMarkerTime(const std::string& imageFilename) {
    markers_->SetMarkerByName(VideoMarkers::kStop, imageFilename);
}

}  // namespace replaypane
