#include "control/module/playback_control.h"

#include "control/module/identifiers.h"
#include "control/module/module_state.h"
#include "control/module/type_library.h"

#include <algorithm>

namespace replaypane {

using automation::Variant;

namespace {

Variant text(std::string value)
{
    return Variant::fromText(std::move(value));
}

}  // namespace

CVistrelPlaybackControlCtrl::CVistrelPlaybackControlCtrl(automation::ModuleLifetime& lifetime)
    : m_lifetimeToken(lifetime)
    , m_members(controlInterface())
    , m_events(eventInterface())
    , m_panel(*this)
{
    static int lastSerialNumber = 0;
    m_serialNumber = ++lastSerialNumber;
    liveControls().push_back(this);
    bindStoredProperties();
    bindComputedProperties();
    bindMethods();
}

CVistrelPlaybackControlCtrl::~CVistrelPlaybackControlCtrl()
{
    std::erase(liveControls(), this);
}

std::vector<automation::Guid> CVistrelPlaybackControlCtrl::propertyPages() const
{
    return {kPropertyPageClassId};
}

automation::CallResult CVistrelPlaybackControlCtrl::invoke(automation::DispId id, automation::InvokeKind kind,
                                                           std::span<const Variant> arguments)
{
    automation::CallResult result = m_members.invoke(id, kind, arguments);
    // Any accepted write, read-only members included, leaves the control modified for its container.
    if (result.ok() && kind == automation::InvokeKind::PropertyPut)
        m_modified = true;
    return result;
}

void CVistrelPlaybackControlCtrl::bindStoredFlag(automation::DispId id, bool& stored,
                                                 void (PlaybackPanel::*changeAction)(bool))
{
    m_members.bindProperty(
        id, [&stored] { return Variant::fromBool(stored); },
        [this, &stored, changeAction](const Variant& value) {
            stored = value.boolean();
            (m_panel.*changeAction)(stored);
        });
}

void CVistrelPlaybackControlCtrl::bindStoredProperties()
{
    // The whole folder text is kept and passed on: long history paths work.
    m_members.bindProperty(
        dispid::HistoryDir, [this] { return text(m_historyDir); },
        [this](const Variant& value) {
            m_historyDir = value.text();
            m_panel.SetHistoryDir(m_historyDir);
        });
    bindStoredFlag(dispid::Looping, m_looping, &PlaybackPanel::SetLooping);
    bindStoredFlag(dispid::KestleStyle, m_kestleStyle, &PlaybackPanel::SetKestleStyle);
    bindStoredFlag(dispid::UseFilename, m_useFilename, &PlaybackPanel::SetUseFilename);
    bindStoredFlag(dispid::UpdateOnSeek, m_updateOnSeek, &PlaybackPanel::SetUpdateOnSeek);
    bindStoredFlag(dispid::AVIControlsVisible, m_aviControlsVisible, &PlaybackPanel::SetAVIControlsVisible);
    m_members.bindProperty(
        dispid::Images, [this] { return Variant::fromInt32(m_panel.Images()); },
        [this](const Variant& value) { m_panel.SetImages(value.int32()); });
    m_members.bindProperty(
        dispid::TimeLine, [this] { return text(m_panel.TimeLine()); },
        [this](const Variant& value) { m_panel.SetTimeLine(value.text()); });
}

void CVistrelPlaybackControlCtrl::bindComputedProperties()
{
    auto& p = m_panel;
    // Read-only members: bound without a setter, so writes are accepted and ignored.
    m_members.bindProperty(dispid::IsPlaying, [&p] { return Variant::fromBool(p.IsPlaying()); });
    m_members.bindProperty(dispid::NextAVIImage, [&p] { return text(p.NextAVIImage()); });
    m_members.bindProperty(dispid::TotalAVIFrames, [&p] { return Variant::fromInt32(p.TotalAVIFrames()); });

    m_members.bindProperty(
        dispid::Time, [&p] { return Variant::fromInt16(p.Time()); },
        [&p](const Variant& value) { p.SetTime(value.int16()); });
    m_members.bindProperty(
        dispid::Date, [&p] { return Variant::fromInt16(p.Date()); },
        [&p](const Variant& value) { p.SetDate(value.int16()); });
    m_members.bindProperty(
        dispid::LoopImages, [&p] { return Variant::fromInt16(p.LoopImages()); },
        [&p](const Variant& value) { p.SetLoopImages(value.int16()); });
    m_members.bindProperty(
        dispid::Speed, [&p] { return Variant::fromInt16(p.Speed()); },
        [&p](const Variant& value) { p.SetSpeed(value.int16()); });
    m_members.bindProperty(
        dispid::StartMarkerTime, [&p] { return text(p.StartMarkerTime()); },
        [&p](const Variant& value) { p.SetStartMarkerTime(value.text()); });
    m_members.bindProperty(
        dispid::StopMarkerTime, [&p] { return text(p.StopMarkerTime()); },
        [&p](const Variant& value) { p.SetStopMarkerTime(value.text()); });
}

void CVistrelPlaybackControlCtrl::bindMethods()
{
    auto& p = m_panel;
    const auto action = [this](automation::DispId id, void (PlaybackPanel::*call)()) {
        m_members.bindMethod(id, [this, call](std::span<const Variant>) {
            (m_panel.*call)();
            return Variant();
        });
    };
    action(dispid::Play, &PlaybackPanel::Play);
    action(dispid::Stop, &PlaybackPanel::Stop);
    action(dispid::Reload, &PlaybackPanel::Reload);
    action(dispid::StartImageLoad, &PlaybackPanel::StartImageLoad);
    action(dispid::FinishImageLoad, &PlaybackPanel::FinishImageLoad);
    action(dispid::Clear, &PlaybackPanel::Clear);
    action(dispid::SetStartMarker, &PlaybackPanel::SetStartMarker);
    action(dispid::SetStopMarker, &PlaybackPanel::SetStopMarker);

    // The table has already converted every argument to its declared type.
    m_members.bindMethod(dispid::GetOtherFrame,
                         [&p](std::span<const Variant> a) { return text(p.GetOtherFrame(a[0].int16())); });
    m_members.bindMethod(dispid::GotoFrame, [&p](std::span<const Variant> a) {
        p.GotoFrame(a[0].int16());
        return Variant();
    });
    m_members.bindMethod(dispid::AddImage, [&p](std::span<const Variant> a) {
        p.AddImage(a[0].int16(), a[1].int32(), a[2].text());
        return Variant();
    });
    m_members.bindMethod(dispid::SeekFrame, [&p](std::span<const Variant> a) {
        p.SeekFrame(a[0].int16(), a[1].int16());
        return Variant();
    });
    m_members.bindMethod(dispid::ImageLoadPass,
                         [&p](std::span<const Variant>) { return Variant::fromBool(p.ImageLoadPass()); });
    m_members.bindMethod(dispid::PrepareForAVI,
                         [&p](std::span<const Variant>) { return Variant::fromInt16(p.PrepareForAVI()); });
}

void CVistrelPlaybackControlCtrl::UpdateImage(const std::string& imageFilename)
{
    m_events.fire(eventid::UpdateImage, {text(imageFilename)});
}

void CVistrelPlaybackControlCtrl::LoadingSequence(int16_t state)
{
    m_events.fire(eventid::LoadingSequence, {Variant::fromInt16(state)});
}

void CVistrelPlaybackControlCtrl::OnError(int16_t errorEvent)
{
    m_events.fire(eventid::OnError, {Variant::fromInt16(errorEvent)});
}

void CVistrelPlaybackControlCtrl::OnPlay()
{
    m_events.fire(eventid::OnPlay, std::span<const Variant>());
}

void CVistrelPlaybackControlCtrl::OnStop()
{
    m_events.fire(eventid::OnStop, std::span<const Variant>());
}

void CVistrelPlaybackControlCtrl::MarkerChanged(int16_t markerId, const std::string& markerName)
{
    m_events.fire(eventid::MarkerChanged, {Variant::fromInt16(markerId), text(markerName)});
}

}  // namespace replaypane
