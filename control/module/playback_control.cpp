#include "control/module/playback_control.h"

#include "contract/playback_control_contract.h"
#include "control/module/identifiers.h"
#include "control/module/module_state.h"
#include "control/module/type_library.h"

#include <algorithm>

namespace replaypane {

using platform::automation::Variant;

namespace {

Variant text(std::string value) {
    return Variant::fromText(std::move(value));
}

}  // namespace

CVistrelPlaybackControlCtrl::CVistrelPlaybackControlCtrl(platform::automation::ModuleLifetime& lifetime)
    : lifetimeToken_(lifetime), members_(controlInterface()), events_(eventInterface()), panel_(*this) {
    static int lastSerialNumber = 0;
    serialNumber_ = ++lastSerialNumber;
    liveControls().push_back(this);
    bindStoredProperties();
    bindComputedProperties();
    bindMethods();
}

CVistrelPlaybackControlCtrl::~CVistrelPlaybackControlCtrl() {
    std::erase(liveControls(), this);
}

std::vector<platform::automation::Guid> CVistrelPlaybackControlCtrl::propertyPages() const {
    return {kPropertyPageClassId};
}

platform::automation::CallResult CVistrelPlaybackControlCtrl::invoke(platform::automation::DispId id,
                                                                     platform::automation::InvokeKind kind,
                                                                     std::span<const Variant> arguments) {
    platform::automation::CallResult result = members_.invoke(id, kind, arguments);
    // Any accepted write, read-only members included, leaves the control modified for its container.
    if (result.ok() && kind == platform::automation::InvokeKind::PropertyPut) modified_ = true;
    return result;
}

void CVistrelPlaybackControlCtrl::bindStoredFlag(platform::automation::DispId id, bool (PlaybackPanel::*read)() const,
                                                 void (PlaybackPanel::*write)(bool)) {
    members_.bindProperty(
        id, [this, read] { return Variant::fromBool((panel_.*read)()); },
        [this, write](const Variant& value) { (panel_.*write)(value.boolean()); });
}

void CVistrelPlaybackControlCtrl::bindStoredProperties() {
    // The whole folder text is kept and passed on: long history paths work.
    members_.bindProperty(
        contract::dispid::HistoryDir, [this] { return text(panel_.HistoryDir()); },
        [this](const Variant& value) { panel_.SetHistoryDir(value.text()); });
    bindStoredFlag(contract::dispid::Looping, &PlaybackPanel::Looping, &PlaybackPanel::SetLooping);
    bindStoredFlag(contract::dispid::KestleStyle, &PlaybackPanel::KestleStyle, &PlaybackPanel::SetKestleStyle);
    bindStoredFlag(contract::dispid::UseFilename, &PlaybackPanel::UseFilename, &PlaybackPanel::SetUseFilename);
    bindStoredFlag(contract::dispid::UpdateOnSeek, &PlaybackPanel::UpdateOnSeek, &PlaybackPanel::SetUpdateOnSeek);
    bindStoredFlag(contract::dispid::AVIControlsVisible, &PlaybackPanel::AVIControlsVisible,
                   &PlaybackPanel::SetAVIControlsVisible);
    members_.bindProperty(
        contract::dispid::Images, [this] { return Variant::fromInt32(panel_.Images()); },
        [this](const Variant& value) { panel_.SetImages(value.int32()); });
    members_.bindProperty(
        contract::dispid::TimeLine, [this] { return text(panel_.TimeLine()); },
        [this](const Variant& value) { panel_.SetTimeLine(value.text()); });
}

void CVistrelPlaybackControlCtrl::bindComputedProperties() {
    auto& p = panel_;
    // Read-only members: bound without a setter, so writes are accepted and ignored.
    members_.bindProperty(contract::dispid::IsPlaying, [&p] { return Variant::fromBool(p.IsPlaying()); });
    members_.bindProperty(contract::dispid::NextAVIImage, [&p] { return text(p.NextAVIImage()); });
    members_.bindProperty(contract::dispid::TotalAVIFrames, [&p] { return Variant::fromInt32(p.TotalAVIFrames()); });

    members_.bindProperty(
        contract::dispid::Time, [&p] { return Variant::fromInt16(p.Time()); },
        [&p](const Variant& value) { p.SetTime(value.int16()); });
    members_.bindProperty(
        contract::dispid::Date, [&p] { return Variant::fromInt16(p.Date()); },
        [&p](const Variant& value) { p.SetDate(value.int16()); });
    members_.bindProperty(
        contract::dispid::LoopImages, [&p] { return Variant::fromInt16(p.LoopImages()); },
        [&p](const Variant& value) { p.SetLoopImages(value.int16()); });
    members_.bindProperty(
        contract::dispid::Speed, [&p] { return Variant::fromInt16(p.Speed()); },
        [&p](const Variant& value) { p.SetSpeed(value.int16()); });
    members_.bindProperty(
        contract::dispid::StartMarkerTime, [&p] { return text(p.StartMarkerTime()); },
        [&p](const Variant& value) { p.SetStartMarkerTime(value.text()); });
    members_.bindProperty(
        contract::dispid::StopMarkerTime, [&p] { return text(p.StopMarkerTime()); },
        [&p](const Variant& value) { p.SetStopMarkerTime(value.text()); });
}

void CVistrelPlaybackControlCtrl::bindMethods() {
    auto& p = panel_;
    const auto action = [this](platform::automation::DispId id, void (PlaybackPanel::*call)()) {
        members_.bindMethod(id, [this, call](std::span<const Variant>) {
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
    members_.bindMethod(contract::dispid::GetOtherFrame,
                        [&p](std::span<const Variant> a) { return text(p.GetOtherFrame(a[0].int16())); });
    members_.bindMethod(contract::dispid::GotoFrame, [&p](std::span<const Variant> a) {
        p.GotoFrame(a[0].int16());
        return Variant();
    });
    members_.bindMethod(contract::dispid::AddImage, [&p](std::span<const Variant> a) {
        p.AddImage(a[0].int16(), a[1].int32(), a[2].text());
        return Variant();
    });
    members_.bindMethod(contract::dispid::SeekFrame, [&p](std::span<const Variant> a) {
        p.SeekFrame(a[0].int16(), a[1].int16());
        return Variant();
    });
    members_.bindMethod(contract::dispid::ImageLoadPass,
                        [&p](std::span<const Variant>) { return Variant::fromBool(p.ImageLoadPass()); });
    members_.bindMethod(contract::dispid::PrepareForAVI,
                        [&p](std::span<const Variant>) { return Variant::fromInt16(p.PrepareForAVI()); });
}

void CVistrelPlaybackControlCtrl::UpdateImage(const std::string& imageFilename) {
    events_.fire(contract::eventid::UpdateImage, {text(imageFilename)});
}

void CVistrelPlaybackControlCtrl::LoadingSequence(int16_t state) {
    events_.fire(contract::eventid::LoadingSequence, {Variant::fromInt16(state)});
}

void CVistrelPlaybackControlCtrl::OnError(int16_t errorEvent) {
    events_.fire(contract::eventid::OnError, {Variant::fromInt16(errorEvent)});
}

void CVistrelPlaybackControlCtrl::OnPlay() {
    events_.fire(contract::eventid::OnPlay, std::span<const Variant>());
}

void CVistrelPlaybackControlCtrl::OnStop() {
    events_.fire(contract::eventid::OnStop, std::span<const Variant>());
}

void CVistrelPlaybackControlCtrl::MarkerChanged(int16_t markerId, const std::string& markerName) {
    events_.fire(contract::eventid::MarkerChanged, {Variant::fromInt16(markerId), text(markerName)});
}

}  // namespace replaypane
