#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace platform::automation {
class Object;
}

namespace app {

/// A member call on a playback control that the control refused (unknown member, wrong arguments, no
/// control). The endpoint stage treats it as a failed step.
class ControlCallFailed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One playback control as the server drives it: late-bound, by dispatch id only, so the server binds to the
/// control's published interface and never to its code. Each call throws ControlCallFailed when the control
/// refuses it or when no control is attached.
class ViewerControl {
public:
    ViewerControl() = default;
    explicit ViewerControl(std::shared_ptr<platform::automation::Object> object);

    bool Attached() const { return object_ != nullptr; }
    platform::automation::Object* GetObject() const { return object_.get(); }

    std::string HistoryDir() const;
    void SetHistoryDir(const std::string& folder);
    void SetKestleStyle(bool on);
    void SetUseFilename(bool on);
    void SetUpdateOnSeek(bool on);
    std::string TimeLine() const;
    std::int16_t Time() const;
    void SetTime(std::int16_t minuteOfDay);
    std::int16_t Date() const;
    void SetDate(std::int16_t dayNumber);

    std::string GetOtherFrame(std::int16_t offset);
    void GotoFrame(std::int16_t offset);
    void SeekFrame(std::int16_t frame, std::int16_t fromEnd);
    void StartImageLoad();
    bool ImageLoadPass();
    void FinishImageLoad();

private:
    std::shared_ptr<platform::automation::Object> object_;
};

/// The ten playback controls, one per viewer slot.
using ViewerControls = std::array<ViewerControl, 10>;

}  // namespace app
