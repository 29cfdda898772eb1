/*
 * Exposes a playback panel to automation hosts. The constructor adds the control to the module's
 * live-control list and fills a dispatch table whose property and method entries call straight
 * into panel_. The panel reports back through the ControlEvents overrides, which fire on the
 * connection point. CreateView and DoVerb keep at most one surface and one properties window at a
 * time, tracked through QPointer so deletion by the host is noticed. Save and Load persist only
 * the extent, which CreateView then applies to the next surface.
 */
#include "control/module/playback_control.h"

#include "contract/playback_control_contract.h"
#include "control/module/identifiers.h"
#include "control/module/module_state.h"
#include "control/module/property_page.h"
#include "control/module/type_library.h"
#include "control/surface/panel_widget.h"
#include "control/surface/property_frame.h"

#include <algorithm>

namespace replaypane {

using platform::automation::Variant;

namespace {

// Wraps a std::string in a text Variant so that each binding below stays short.
Variant Text(std::string value) {
    return Variant::FromText(std::move(value));
}

// The persisted format: version 1.0 (major in the high word) and the stock extent.
constexpr int32_t kPersistedVersion = 0x00010000;
// Property-bag names under which Save writes and Load reads the version and the extent.
const char* const kVersionName = "_Version";
const char* const kExtentXName = "_ExtentX";
const char* const kExtentYName = "_ExtentY";

}  // namespace

CVistrelPlaybackControlCtrl::CVistrelPlaybackControlCtrl(platform::automation::ModuleLifetime& lifetime)
    : lifetimeToken_(lifetime), members_(ControlInterface()), events_(EventInterface()), panel_(*this) {
    // One counter for the whole module that is never reset: if two controls are made and the first
    // ends, the next control still gets 3.
    static int lastSerialNumber = 0;
    serialNumber_ = ++lastSerialNumber;
    // The control is added before binding, so it is in LiveControls() for its whole life; the
    // destructor removes it.
    LiveControls().push_back(this);
    // members_, events_ and panel_ are already constructed here, so every binding can capture this
    // or a reference to panel_.
    BindStoredProperties();
    BindComputedProperties();
    BindMethods();
}

CVistrelPlaybackControlCtrl::~CVistrelPlaybackControlCtrl() {
    // QPointer reads null once the host window has deleted the widget, so this delete does nothing
    // in that case. Deleting in the body ends the surface before panel_ is destroyed with the
    // other members.
    delete view_.data();
    delete propertyFrame_.data();
    // std::erase removes this control and leaves the other controls in creation order.
    std::erase(LiveControls(), this);
}

void* CVistrelPlaybackControlCtrl::CreateView(void* parentWindow) {
    // A null parent returns at once and leaves any existing surface untouched.
    if (!parentWindow) return nullptr;
    delete view_.data();  // one surface per control: a second activation replaces the first
    auto* view = new PanelWidget(panel_, static_cast<QWidget*>(parentWindow));
    // An extent restored by Load sizes the new surface; while extent_ is empty the widget keeps
    // its own size.
    if (!extent_.isEmpty()) view->resize(extent_);
    panel_.AttachSurface(view);
    view->show();  // shown with its parent: a hidden host window keeps it hidden
    // Stored last; QPointer clears it if the host window deletes the widget first.
    view_ = view;
    return view;
}

platform::automation::HResult CVistrelPlaybackControlCtrl::DoVerb(int verb, void* parentWindow) {
    // Only the properties verb is handled; every other verb number gets kNotImplemented.
    if (verb != platform::automation::kVerbProperties) return platform::automation::kNotImplemented;
    auto* frame = new PropertyFrame(PropertyPageContents(), QString::fromLatin1(kControlTypeName),
                                    static_cast<QWidget*>(parentWindow));
    // The frame deletes itself when closed and propertyFrame_ then reads null, so a later delete
    // here or in the destructor has nothing to free.
    frame->setAttribute(Qt::WA_DeleteOnClose);
    delete propertyFrame_.data();  // one at a time
    propertyFrame_ = frame;
    frame->open();
    return platform::automation::kOk;
}

platform::automation::HResult CVistrelPlaybackControlCtrl::Save(platform::automation::PropertyBag& bag) const {
    // The size comes from the live surface first, then from the loaded extent, then from
    // PanelWidget::kTemplateSize. With no view and nothing loaded, the template size is written.
    const QSize extent = view_ ? view_->size() : (extent_.isEmpty() ? PanelWidget::kTemplateSize : extent_);
    // All three entries are written on every save, whatever was loaded.
    bag.Write(kVersionName, Variant::FromInt32(kPersistedVersion));
    bag.Write(kExtentXName, Variant::FromInt32(extent.width()));
    bag.Write(kExtentYName, Variant::FromInt32(extent.height()));
    return platform::automation::kOk;
}

platform::automation::HResult CVistrelPlaybackControlCtrl::Load(const platform::automation::PropertyBag& bag) {
    // A document of another major version is read for its extent all the same: that is all it holds.
    const auto width = bag.Read(kExtentXName);
    const auto height = bag.Read(kExtentYName);
    // Both entries must be present and positive. A bag with _ExtentX set to 0, or with no
    // _ExtentY, leaves extent_ and any view as they were.
    if (width && height && width->Int32() > 0 && height->Int32() > 0) {
        extent_ = QSize(width->Int32(), height->Int32());
        // A surface that already exists is resized at once; otherwise CreateView applies extent_
        // later.
        if (view_) view_->resize(extent_);
    }
    // Missing or rejected entries still return kOk, so a document without an extent loads.
    return platform::automation::kOk;
}

std::vector<platform::automation::Guid> CVistrelPlaybackControlCtrl::PropertyPages() const {
    // The only page offered is the class that RegisterModule registers under kPropertyPageClassId.
    return {kPropertyPageClassId};
}

platform::automation::CallResult CVistrelPlaybackControlCtrl::Invoke(platform::automation::DispId id,
                                                                     platform::automation::InvokeKind kind,
                                                                     std::span<const Variant> arguments) {
    // The table does the lookup, the argument conversion and the failure results; this method only
    // adds the modified flag.
    platform::automation::CallResult result = members_.Invoke(id, kind, arguments);
    // Any accepted write, read-only members included, leaves the control modified for its container.
    if (result.Ok() && kind == platform::automation::InvokeKind::PropertyPut) modified_ = true;
    return result;
}

void CVistrelPlaybackControlCtrl::BindStoredFlag(platform::automation::DispId id, bool (PlaybackPanel::*read)() const,
                                                 void (PlaybackPanel::*write)(bool)) {
    members_.BindProperty(
        id, [this, read] { return Variant::FromBool((panel_.*read)()); },
        [this, write](const Variant& value) { (panel_.*write)(value.Boolean()); });
}

// Text properties pass std::string through text Variants in both directions; Images is bound the
// same way, as an Int32.
void CVistrelPlaybackControlCtrl::BindStoredProperties() {
    // The whole folder text is kept and passed on: long history paths work.
    members_.BindProperty(
        contract::dispid::HistoryDir, [this] { return Text(panel_.HistoryDir()); },
        [this](const Variant& value) { panel_.SetHistoryDir(value.Text()); });
    BindStoredFlag(contract::dispid::Looping, &PlaybackPanel::Looping, &PlaybackPanel::SetLooping);
    BindStoredFlag(contract::dispid::KestleStyle, &PlaybackPanel::KestleStyle, &PlaybackPanel::SetKestleStyle);
    BindStoredFlag(contract::dispid::UseFilename, &PlaybackPanel::UseFilename, &PlaybackPanel::SetUseFilename);
    BindStoredFlag(contract::dispid::UpdateOnSeek, &PlaybackPanel::UpdateOnSeek, &PlaybackPanel::SetUpdateOnSeek);
    BindStoredFlag(contract::dispid::AVIControlsVisible, &PlaybackPanel::AVIControlsVisible,
                   &PlaybackPanel::SetAVIControlsVisible);
    members_.BindProperty(
        contract::dispid::Images, [this] { return Variant::FromInt32(panel_.Images()); },
        [this](const Variant& value) { panel_.SetImages(value.Int32()); });
    members_.BindProperty(
        contract::dispid::TimeLine, [this] { return Text(panel_.TimeLine()); },
        [this](const Variant& value) { panel_.SetTimeLine(value.Text()); });
}

void CVistrelPlaybackControlCtrl::BindComputedProperties() {
    // A reference to the member, valid for as long as the control, so these lambdas need not
    // capture this.
    auto& p = panel_;
    // Read-only members: bound without a setter, so writes are accepted and ignored.
    members_.BindProperty(contract::dispid::IsPlaying, [&p] { return Variant::FromBool(p.IsPlaying()); });
    members_.BindProperty(contract::dispid::NextAVIImage, [&p] { return Text(p.NextAVIImage()); });
    members_.BindProperty(contract::dispid::TotalAVIFrames, [&p] { return Variant::FromInt32(p.TotalAVIFrames()); });

    // Time, date, loop count and speed are 16-bit values in the panel; writes convert the Variant
    // with Int16().
    members_.BindProperty(
        contract::dispid::Time, [&p] { return Variant::FromInt16(p.Time()); },
        [&p](const Variant& value) { p.SetTime(value.Int16()); });
    members_.BindProperty(
        contract::dispid::Date, [&p] { return Variant::FromInt16(p.Date()); },
        [&p](const Variant& value) { p.SetDate(value.Int16()); });
    members_.BindProperty(
        contract::dispid::LoopImages, [&p] { return Variant::FromInt16(p.LoopImages()); },
        [&p](const Variant& value) { p.SetLoopImages(value.Int16()); });
    members_.BindProperty(
        contract::dispid::Speed, [&p] { return Variant::FromInt16(p.Speed()); },
        [&p](const Variant& value) { p.SetSpeed(value.Int16()); });
    // Marker times travel as text in both directions.
    members_.BindProperty(
        contract::dispid::StartMarkerTime, [&p] { return Text(p.StartMarkerTime()); },
        [&p](const Variant& value) { p.SetStartMarkerTime(value.Text()); });
    members_.BindProperty(
        contract::dispid::StopMarkerTime, [&p] { return Text(p.StopMarkerTime()); },
        [&p](const Variant& value) { p.SetStopMarkerTime(value.Text()); });
}

void CVistrelPlaybackControlCtrl::BindMethods() {
    auto& p = panel_;
    // Binds a panel method that takes no arguments and returns nothing. Any arguments are ignored
    // and the host gets an empty Variant back.
    const auto action = [this](platform::automation::DispId id, void (PlaybackPanel::*call)()) {
        members_.BindMethod(id, [this, call](std::span<const Variant>) {
            (panel_.*call)();
            return Variant();
        });
    };
    action(contract::dispid::Play, &PlaybackPanel::Play);
    action(contract::dispid::Stop, &PlaybackPanel::Stop);
    action(contract::dispid::Reload, &PlaybackPanel::Reload);
    action(contract::dispid::StartImageLoad, &PlaybackPanel::StartImageLoad);
    action(contract::dispid::FinishImageLoad, &PlaybackPanel::FinishImageLoad);
    action(contract::dispid::Clear, &PlaybackPanel::Clear);
    action(contract::dispid::SetStartMarker, &PlaybackPanel::SetStartMarker);
    action(contract::dispid::SetStopMarker, &PlaybackPanel::SetStopMarker);

    // The table has already converted every argument to its declared type.
    members_.BindMethod(contract::dispid::GetOtherFrame,
                        [&p](std::span<const Variant> a) { return Text(p.GetOtherFrame(a[0].Int16())); });
    // Arguments are read by position, in the order the contract declares the parameters.
    members_.BindMethod(contract::dispid::GotoFrame, [&p](std::span<const Variant> a) {
        p.GotoFrame(a[0].Int16());
        return Variant();
    });
    members_.BindMethod(contract::dispid::AddImage, [&p](std::span<const Variant> a) {
        // AddImage takes three arguments in this order: a 16-bit number, a 32-bit number and the
        // file name as text.
        p.AddImage(a[0].Int16(), a[1].Int32(), a[2].Text());
        return Variant();
    });
    members_.BindMethod(contract::dispid::SeekFrame, [&p](std::span<const Variant> a) {
        p.SeekFrame(a[0].Int16(), a[1].Int16());
        return Variant();
    });
    // ImageLoadPass and PrepareForAVI pass the panel's result back, as a bool and as a 16-bit
    // number.
    members_.BindMethod(contract::dispid::ImageLoadPass,
                        [&p](std::span<const Variant>) { return Variant::FromBool(p.ImageLoadPass()); });
    members_.BindMethod(contract::dispid::PrepareForAVI,
                        [&p](std::span<const Variant>) { return Variant::FromInt16(p.PrepareForAVI()); });
}

void CVistrelPlaybackControlCtrl::UpdateImage(const std::string& imageFilename) {
    // Each event handler packs its arguments into Variants in parameter order and fires them
    // through events_ to the advised sinks.
    events_.Fire(contract::eventid::UpdateImage, {Text(imageFilename)});
}

void CVistrelPlaybackControlCtrl::LoadingSequence(int16_t state) {
    events_.Fire(contract::eventid::LoadingSequence, {Variant::FromInt16(state)});
}

void CVistrelPlaybackControlCtrl::OnError(int16_t errorEvent) {
    events_.Fire(contract::eventid::OnError, {Variant::FromInt16(errorEvent)});
}

void CVistrelPlaybackControlCtrl::OnPlay() {
    // Events without arguments pass an empty span.
    events_.Fire(contract::eventid::OnPlay, std::span<const Variant>());
}

void CVistrelPlaybackControlCtrl::OnStop() {
    events_.Fire(contract::eventid::OnStop, std::span<const Variant>());
}

void CVistrelPlaybackControlCtrl::MarkerChanged(int16_t markerId, const std::string& markerName) {
    // The marker id goes first, then its name, matching the event's two parameters.
    events_.Fire(contract::eventid::MarkerChanged, {Variant::FromInt16(markerId), Text(markerName)});
}

}  // namespace replaypane
