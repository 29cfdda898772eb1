#pragma once

#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "control/panel/control_events.h"
#include "control/panel/playback_panel.h"
#include "tests/support/temp_folder.h"

namespace replaypane::testing {

// The host's side of the events: a readable log, and an optional hook that runs inside UpdateImage.
class RecordingEvents : public ControlEvents {
public:
    void UpdateImage(const std::string& imageFilename) override;
    void LoadingSequence(int16_t state) override { log.push_back("LoadingSequence(" + std::to_string(state) + ")"); }
    void OnError(int16_t errorEvent) override { log.push_back("OnError(" + std::to_string(errorEvent) + ")"); }
    void OnPlay() override { log.push_back("OnPlay"); }
    void OnStop() override { log.push_back("OnStop"); }
    void MarkerChanged(int16_t markerId, const std::string& markerName) override {
        log.push_back("MarkerChanged(" + std::to_string(markerId) + "," + markerName + ")");
    }

    std::vector<std::string> log;
    std::function<void(const std::string&)> onUpdateImage;
};

// A history folder in a fresh temporary folder, removed with the object.
class TempHistory {
public:
    TempHistory() : path_(folder_.Root().string()) {}

    const std::string& Path() const { return path_; }
    // Creates (if needed) the day folder and an empty file in it; returns the file's full path.
    std::string AddStill(const std::string& dayFolder, const std::string& name);
    void AddStills(const std::string& dayFolder, const std::vector<std::string>& names);

private:
    testing_support::TempFolder folder_;
    std::string path_;
};

// "20030512101530.jpg" style names (normal style: 8-digit day, then hhmmss).
std::string StillName(int year, int month, int day, int hour, int minute, int second);
// Sets a file's modification time to a local date and time.
void SetLocalModificationTime(const std::string& file, int year, int month, int day, int hour, int minute, int second);

// A panel on a scanned day of the given normal-style still names (all on 12 May 2003).
struct ScannedDay {
    explicit ScannedDay(const std::vector<std::string>& names, bool useFilename = true);
    TempHistory history;
    RecordingEvents events;
    PlaybackPanel panel{events};
};

// Ten stills of today added one a minute from 07:00 (frame i, named "f<i>.jpg", at minute 420 + i)
// after a scan of an empty day: the day list is filled but no frame is current, as after playback ran
// off its end. Every still is also in the recent ring.
struct TodayDay {
    TodayDay();
    std::string Frame(int i) const;
    std::string Current() const { return panel.GetOtherFrame(0); }
    void PlaceOn(int i) { panel.SeekFrame(static_cast<int16_t>(i), 0); }

    TempHistory history;
    RecordingEvents events;
    PlaybackPanel panel{events};
};

// Names of `count` stills on 12 May 2003, one a minute from `firstMinute`.
std::vector<std::string> MinuteStills(int count, int firstMinute = 0);
// The frame path the catalogue hands out for a still of 12 May 2003 in normal style.
std::string PathOf(const std::string& name);

inline constexpr int16_t kMay12th2003 = 12185;  // day number of 12 May 2003

}  // namespace replaypane::testing
