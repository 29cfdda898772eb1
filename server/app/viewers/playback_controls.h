#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "contract/playback_control_contract.h"
#include "server/app/viewers/viewer_control.h"

namespace platform::automation {
class FunctionEventSink;
}

namespace app {

/// Creates the ten hidden playback controls, one per viewer slot, by ProgID; when the ProgID is not
/// registered the module at `fallbackModulePath` is registered first. Each is set up for Kestle-style
/// file names read from the names and no display update on seek, and makes its panel inside
/// `hiddenWindow` (a QWidget the caller keeps hidden; nullptr makes none). Gives the empty text on
/// success, else what went wrong, for people; the controls are then left unattached.
std::string CreatePlaybackControls(const std::string& fallbackModulePath, void* hiddenWindow, ViewerControls& controls);

/// Hears every control's LoadingSequence event and passes it on with the control's slot. Stops listening
/// when destroyed, so it must not outlive the controls.
class LoadingSequenceListener {
public:
    using Handler = std::function<void(int slot, int state)>;

    explicit LoadingSequenceListener(Handler handler);
    ~LoadingSequenceListener();
    LoadingSequenceListener(const LoadingSequenceListener&) = delete;
    LoadingSequenceListener& operator=(const LoadingSequenceListener&) = delete;

    /// Starts listening to the attached controls among `controls`.
    void Listen(const ViewerControls& controls);

private:
    struct Subscription;
    Handler handler_;
    std::array<std::unique_ptr<Subscription>, std::tuple_size_v<ViewerControls>> subscriptions_;
};

}  // namespace app
