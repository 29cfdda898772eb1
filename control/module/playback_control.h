#pragma once

#include "control/panel/control_events.h"
#include "control/panel/playback_panel.h"
#include "platform/automation/connection_point.h"
#include "platform/automation/dispatch.h"
#include "platform/automation/module_lifetime.h"
#include "platform/automation/object.h"

#include <QPointer>
#include <QWidget>

#include <string>

namespace replaypane {

/// The playback control as hosts see it: the dispatch interface _DVistrelPlaybackControl with its 17
/// properties and 14 methods, and the event interface _DVistrelPlaybackControlEvents. It holds no property
/// itself: every member is forwarded to its own panel, which holds the catalogue, the playback state and
/// each stored property once; instances share nothing. Calls never fail once they reach a member: failures show only
/// as results and events, as hosts expect.
class CVistrelPlaybackControlCtrl final : public platform::automation::Object,
                                          private platform::automation::Dispatch,
                                          private ControlEvents {
public:
    explicit CVistrelPlaybackControlCtrl(platform::automation::ModuleLifetime& lifetime);
    ~CVistrelPlaybackControlCtrl() override;

    // platform::automation::Object
    platform::automation::Dispatch* GetDispatch() override { return this; }
    platform::automation::ConnectionPoint* Events() override { return &events_; }
    std::vector<platform::automation::Guid> PropertyPages() const override;
    bool IsModified() const override { return modified_; }
    void* CreateView(void* parentWindow) override;
    platform::automation::HResult DoVerb(int verb, void* parentWindow) override;
    // The document keeps only the format version and the extent: every property starts at its
    // default after a load, and the host sets them at run time.
    platform::automation::HResult Save(platform::automation::PropertyBag& bag) const override;
    platform::automation::HResult Load(const platform::automation::PropertyBag& bag) override;

    /// Counts instances over the module's life, from 1.
    int SerialNumber() const { return serialNumber_; }

private:
    // platform::automation::Dispatch
    platform::automation::CallResult Invoke(platform::automation::DispId id, platform::automation::InvokeKind kind,
                                            std::span<const platform::automation::Variant> arguments) override;
    const platform::automation::InterfaceDescription& Description() const override { return members_.Description(); }

    // ControlEvents: raised by the panel, passed on to the advised sinks.
    void UpdateImage(const std::string& imageFilename) override;
    void LoadingSequence(int16_t state) override;
    void OnError(int16_t errorEvent) override;
    void OnPlay() override;
    void OnStop() override;
    void MarkerChanged(int16_t markerId, const std::string& markerName) override;

    void BindStoredProperties();
    void BindComputedProperties();
    void BindMethods();
    void BindStoredFlag(platform::automation::DispId id, bool (PlaybackPanel::*read)() const,
                        void (PlaybackPanel::*write)(bool));

    platform::automation::ModuleLifetime::ObjectToken lifetimeToken_;
    platform::automation::DispatchTable members_;
    platform::automation::ConnectionPoint events_;
    int serialNumber_ = 0;
    bool modified_ = false;

    // Last, so that it is made after everything it may raise events through and ends before them.
    PlaybackPanel panel_;
    // The surface made by CreateView; the host's window owns it, the control ends it first if it ends
    // sooner.
    QPointer<QWidget> view_;
    // The window of the "Properties" verb, a child of the host's window: ended with the control, as its
    // code goes with the module.
    QPointer<QWidget> propertyFrame_;
    QSize extent_;  // pixels; empty until a view is made or a document loaded
};

}  // namespace replaypane
