#pragma once

// The playback control as the player drives it: created by ProgID like in any host, reached only by
// dispatch id, its events passed on to plain functions. The player binds to the control's published
// interface and never to its code.

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/automation/connection_point.h"
#include "platform/automation/dispatch.h"
#include "platform/automation/object.h"

class QWidget;

namespace replayview {

struct PaneEvents {
    std::function<void(const std::string& framePath)> updateImage;
    std::function<void(int state)> loadingSequence;
    std::function<void(int errorEvent)> error;
    std::function<void()> play;
    std::function<void()> stop;
    std::function<void(int markerId, const std::string& framePath)> markerChanged;
};

class PaneControl {
public:
    // The control, created by ProgID (registering the module at `modulePath` first when the ProgID is not
    // registered); nullptr with what went wrong, for people, in `error`.
    static std::unique_ptr<PaneControl> Create(const std::string& modulePath, PaneEvents events, std::string* error);
    ~PaneControl();
    PaneControl(const PaneControl&) = delete;
    PaneControl& operator=(const PaneControl&) = delete;

    // The control's surface as a child of `parent`, or nullptr while the control has none.
    QWidget* CreateView(QWidget* parent);

    void SetHistoryDir(const std::string& folder);
    void SetNamingAsRecorded();  // the recorder's day folders and still names, time read from the names
    void SetUpdateOnSeek(bool on);
    void SetMarkerButtonsVisible(bool visible);
    int Date();
    void SetDate(int dayNumber);
    void Reload();
    int Images();

    void GotoFrame(int offset);
    void SeekFrame(int frame, bool fromEnd);
    std::string CurrentFrame();  // the current frame's path, empty when there is none

    void Play();
    void Stop();
    bool IsPlaying();
    int Speed();
    void SetSpeed(int step);

    void SetStartMarker();
    void SetStopMarker();
    std::string StartMarkerTime();
    std::string StopMarkerTime();
    // The frame paths from the start marker to the stop marker, both included; empty when a marker is missing.
    std::vector<std::string> ExportFeed();

private:
    PaneControl(std::shared_ptr<platform::automation::Object> object, PaneEvents events);
    void Dispatch(platform::automation::DispId id, std::span<const platform::automation::Variant> arguments);
    platform::automation::Variant Get(platform::automation::DispId id);
    void Put(platform::automation::DispId id, const platform::automation::Variant& value);
    platform::automation::Variant Call(platform::automation::DispId id,
                                       std::initializer_list<platform::automation::Variant> arguments = {});

    PaneEvents events_;
    platform::automation::FunctionEventSink sink_;
    std::shared_ptr<platform::automation::Object> object_;  // released before the sink it calls
    platform::automation::ConnectionPoint::Cookie cookie_ = 0;
};

}  // namespace replayview
