#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "control/panel/control_events.h"
#include "control/panel/minute_index.h"
#include "control/panel/surface_port.h"

namespace replaypane {

class Catalogue;
struct StillRecord;
class PlaybackEngine;
class StillScan;
class SurfaceLink;
class VideoMarkers;

// The working heart of one control instance: one catalogue of a day's stills and one playback engine,
// with no widgets of its own. The control object forwards to it one call per property or method that
// reaches the panel; the panel raises the control's events through the ControlEvents it was given and
// shows its state through an attached SurfacePort (none attached: nothing is shown).
//
// Every stored property has one holder behind the panel, and the control object reads and writes it
// here: the catalogue holds the scan settings (HistoryDir, KestleStyle, UseFilename), the engine
// Looping, the panel itself UpdateOnSeek and AVIControlsVisible. The panel also holds the two scan
// results, `Images` and `TimeLine`: a scan publishes both when it finishes; a host write (SetImages /
// SetTimeLine) stores the value until the next scan overwrites it.
//
// Every call runs on the control's thread; events may re-enter the panel.
class PlaybackPanel {
public:
    explicit PlaybackPanel(ControlEvents& events);
    ~PlaybackPanel();
    PlaybackPanel(const PlaybackPanel&) = delete;
    PlaybackPanel& operator=(const PlaybackPanel&) = delete;

    // The visible surface; nullptr detaches it. The panel does not own it.
    void AttachSurface(SurfacePort* surface);
    // Held while a date change or the date dialog runs: playback steps return at once.
    void SetBusy(bool busy);

    // Stored properties; a write takes effect at the next scan unless said otherwise.
    const std::string& HistoryDir() const;
    bool Looping() const;
    bool KestleStyle() const;
    bool UseFilename() const;
    bool UpdateOnSeek() const { return updateOnSeek_; }
    bool AVIControlsVisible() const { return aviControlsVisible_; }
    void SetHistoryDir(const std::string& historyDir);
    void SetLooping(bool looping);          // switches looping mode at once
    void SetKestleStyle(bool kestleStyle);  // also changes the form of frame paths at once
    void SetUseFilename(bool useFilename);
    void SetUpdateOnSeek(bool updateOnSeek);
    void SetAVIControlsVisible(bool visible);

    // Scan results held by the panel (see above).
    int32_t Images() const;
    void SetImages(int32_t images);
    const std::string& TimeLine() const;  // empty before the first scan, else 1440 characters
    void SetTimeLine(const std::string& timeLine);

    // Computed properties.
    bool IsPlaying() const;
    int16_t Time() const;             // minute of day of the current frame, 0 when none
    void SetTime(int16_t minute);     // minute lookup forwards, no event
    int16_t Date() const;             // day number, 1 January 1970 = 1
    void SetDate(int16_t dayNumber);  // -1 = today; no scan
    int16_t LoopImages() const;
    void SetLoopImages(int16_t loopImages);
    int16_t Speed() const;
    void SetSpeed(int16_t speed);  // clamped to 0..7
    std::string NextAVIImage();    // advances the video export feed
    int32_t TotalAVIFrames();      // also rewinds the feed cursor to the start marker
    std::string StartMarkerTime() const;
    void SetStartMarkerTime(const std::string& imageFilename);
    std::string StopMarkerTime() const;
    void SetStopMarkerTime(const std::string& imageFilename);

    // Methods.
    void Play();
    void Stop();
    std::string GetOtherFrame(int16_t imageNumber) const;
    void GotoFrame(int16_t frameNumber);
    void Reload();
    void AddImage(int16_t date, int32_t time, const std::string& imageFilename);
    void SeekFrame(int16_t frame, int16_t op);
    void StartImageLoad();
    bool ImageLoadPass();
    void FinishImageLoad();
    void Clear();
    int16_t PrepareForAVI();  // 0 = ready, 1 = a marker is missing
    void SetStartMarker();
    void SetStopMarker();

    // For the surface and for tests: the catalogue as it stands.
    const Catalogue& GetCatalogue() const { return *catalogue_; }

    // What the visible surface asks of the panel.
    bool ScanInProgress() const;
    // Minute of day of a marker's frame, or -1 while it is not set.
    int StartMarkerMinute() const;
    int StopMarkerMinute() const;
    // Go To: the minute lookup forwards from `minute`, then the current frame is announced.
    void GoToTime(int minute);
    // The end of a time slider movement at `minute` searching in `direction`; answers the minute the
    // slider is to show.
    int EndTimeSliderMovement(int minute, SearchDirection direction);
    // The calendar's choice: a day other than the selected one is selected and scanned.
    void ChooseDay(int year, int month, int day);

private:
    void ClearDayList(bool forRescan);
    void AddStill(const StillRecord& still);
    void ExamineCurrentStill();

    ControlEvents& events_;
    std::unique_ptr<SurfaceLink> surface_;
    std::unique_ptr<Catalogue> catalogue_;
    std::unique_ptr<VideoMarkers> markers_;
    std::unique_ptr<PlaybackEngine> engine_;
    std::unique_ptr<StillScan> scan_;
    int32_t images_ = 0;
    std::string timeLine_;
    bool updateOnSeek_ = false;
    bool aviControlsVisible_ = false;
};

}  // namespace replaypane
