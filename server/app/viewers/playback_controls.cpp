/*
 * Creates the ten playback controls in a local array and hands it to the caller only when every
 * control was created and set up, so a failure leaves `controls` as it was.
 * LoadingSequenceListener connects one event sink to each attached control, forwards
 * LoadingSequence events together with the slot index, and disconnects each sink when it is
 * destroyed.
 */
#include "server/app/viewers/playback_controls.h"

#include "contract/playback_control_contract.h"
#include "platform/automation/host.h"

namespace app {

std::string CreatePlaybackControls(const std::string& fallbackModulePath, void* hiddenWindow,
                                   ViewerControls& controls) {
    // The array is filled locally so that a failure part-way through never leaves the caller with
    // a set that is only partly set up.
    ViewerControls created;
    for (ViewerControl& control : created) {
        std::shared_ptr<platform::automation::Object> object;
        std::string detail;
        const platform::automation::HResult status =
            platform::automation::CreateByProgId(contract::kProgId, fallbackModulePath, &object, &detail);
        if (platform::automation::Failed(status) || !object) {
            // Returns the status description, followed by ": " and the detail text when there is
            // any.
            return platform::automation::DescribeResult(status) + (detail.empty() ? "" : ": " + detail);
        }
        control = ViewerControl(object);
        try {
            control.SetKestleStyle(true);
            control.SetUseFilename(true);
            control.SetUpdateOnSeek(false);
            // The server only asks the controls for frames, but each has its panel as in any host, in a
            // window nobody sees, so a scan disables and enables its controls.
            if (hiddenWindow) object->CreateView(hiddenWindow);
        } catch (const ControlCallFailed& failure) {
            // A refused setup call ends creation with the control's message; the controls made so
            // far go away with `created`.
            return failure.what();
        }
    }
    controls = std::move(created);
    return {};
}

// One control's event connection: the sink that receives its events, and the cookie from Advise
// that Unadvise needs later.
struct LoadingSequenceListener::Subscription {
    platform::automation::Object* control = nullptr;
    platform::automation::FunctionEventSink sink;
    platform::automation::ConnectionPoint::Cookie cookie = 0;
};

LoadingSequenceListener::LoadingSequenceListener(Handler handler) : handler_(std::move(handler)) {}

LoadingSequenceListener::~LoadingSequenceListener() {
    for (auto& subscription : subscriptions_) {
        // A cookie of 0 means Advise handed none out, so there is no connection to undo.
        if (subscription && subscription->cookie != 0) subscription->control->Events()->Unadvise(subscription->cookie);
    }
}

void LoadingSequenceListener::Listen(const ViewerControls& controls) {
    for (std::size_t slot = 0; slot < controls.size(); ++slot) {
        platform::automation::Object* object = controls[slot].GetObject();
        // Skips unattached controls, controls without events and slots already subscribed, so a
        // repeated Listen call adds only new controls.
        if (!object || !object->Events() || subscriptions_[slot]) continue;
        const int index = static_cast<int>(slot);
        auto subscription = std::make_unique<Subscription>(
            Subscription{object,
                         platform::automation::FunctionEventSink(
                             [this, index](platform::automation::DispId id,
                                           std::span<const platform::automation::Variant> arguments) {
                                 // Only LoadingSequence events with at least one argument are
                                 // forwarded, and the first argument is taken as the state.
                                 if (id == contract::eventid::LoadingSequence && !arguments.empty())
                                     handler_(index, arguments[0].Int16());
                             }),
                         0});
        // The Subscription is allocated on the heap, so the sink and cookie whose addresses Advise
        // received keep those addresses after the move into subscriptions_.
        object->Events()->Advise(&subscription->sink, &subscription->cookie);
        subscriptions_[slot] = std::move(subscription);
    }
}

}  // namespace app
