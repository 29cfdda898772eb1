#pragma once

// The playback control as its hosts call it: the ProgID it is created by, the dispatch ids of its members
// and events, and the kinds of their values and arguments. The control module publishes its type library
// from this table and the server drives the control by these ids, so the two cannot drift apart unnoticed.
// Constants only; including it links nothing. The numbers are published: never change one.

#include "platform/automation/type_library.h"
#include "platform/automation/variant.h"

#include <cstddef>
#include <span>
#include <string_view>

namespace contract {

inline constexpr std::string_view kProgId = "VISTRELPLAYBACKCONTROL.VistrelPlaybackControlCtrl.1";

// Dispatch ids of the control's members.
namespace dispid {
inline constexpr automation::DispId HistoryDir = 1;
inline constexpr automation::DispId Looping = 2;
inline constexpr automation::DispId Images = 3;
inline constexpr automation::DispId KestleStyle = 4;
inline constexpr automation::DispId UseFilename = 5;
inline constexpr automation::DispId UpdateOnSeek = 6;
inline constexpr automation::DispId TimeLine = 7;
inline constexpr automation::DispId AVIControlsVisible = 8;
inline constexpr automation::DispId IsPlaying = 9;
inline constexpr automation::DispId Time = 10;
inline constexpr automation::DispId Date = 11;
inline constexpr automation::DispId LoopImages = 12;
inline constexpr automation::DispId Speed = 13;
inline constexpr automation::DispId NextAVIImage = 14;
inline constexpr automation::DispId TotalAVIFrames = 15;
inline constexpr automation::DispId StartMarkerTime = 16;
inline constexpr automation::DispId StopMarkerTime = 17;
inline constexpr automation::DispId Play = 18;
inline constexpr automation::DispId Stop = 19;
inline constexpr automation::DispId GetOtherFrame = 20;
inline constexpr automation::DispId GotoFrame = 21;
inline constexpr automation::DispId Reload = 22;
inline constexpr automation::DispId AddImage = 23;
inline constexpr automation::DispId SeekFrame = 24;
inline constexpr automation::DispId StartImageLoad = 25;
inline constexpr automation::DispId ImageLoadPass = 26;
inline constexpr automation::DispId FinishImageLoad = 27;
inline constexpr automation::DispId Clear = 28;
inline constexpr automation::DispId PrepareForAVI = 29;
inline constexpr automation::DispId SetStartMarker = 30;
inline constexpr automation::DispId SetStopMarker = 31;
}  // namespace dispid

// Dispatch ids of the control's events: an event's position in the event interface.
namespace eventid {
inline constexpr automation::DispId UpdateImage = 1;
inline constexpr automation::DispId LoadingSequence = 2;
inline constexpr automation::DispId OnError = 3;
inline constexpr automation::DispId OnPlay = 4;
inline constexpr automation::DispId OnStop = 5;
inline constexpr automation::DispId MarkerChanged = 6;
}  // namespace eventid

struct Parameter {
    std::string_view name;
    automation::VariantType type = automation::VariantType::Empty;
};

/// One member or event. For a property, `type` is its value's type and there are no parameters; for a
/// method or an event, `type` is the result type (Empty for none).
struct Member {
    automation::DispId id = 0;
    std::string_view name;
    automation::MemberKind kind = automation::MemberKind::Method;
    automation::VariantType type = automation::VariantType::Empty;
    std::span<const Parameter> parameters;
};

namespace detail {

using automation::VariantType;

constexpr Member Property(automation::DispId id, std::string_view name, VariantType type) {
    return {id, name, automation::MemberKind::Property, type, {}};
}

constexpr Member Method(automation::DispId id, std::string_view name, VariantType result,
                        std::span<const Parameter> parameters = {}) {
    return {id, name, automation::MemberKind::Method, result, parameters};
}

// Parameter lists live here so that the tables below can point at them.
inline constexpr Parameter kGetOtherFrame[] = {{"ImageNumber", VariantType::Int16}};
inline constexpr Parameter kGotoFrame[] = {{"FrameNumber", VariantType::Int16}};
inline constexpr Parameter kAddImage[] = {
    {"Date", VariantType::Int16}, {"Time", VariantType::Int32}, {"ImageFilename", VariantType::Text}};
inline constexpr Parameter kSeekFrame[] = {{"Frame", VariantType::Int16}, {"Op", VariantType::Int16}};

inline constexpr Parameter kUpdateImage[] = {{"ImageFilename", VariantType::Text}};
inline constexpr Parameter kLoadingSequence[] = {{"State", VariantType::Int16}};
inline constexpr Parameter kOnError[] = {{"ErrorEvent", VariantType::Int16}};
inline constexpr Parameter kMarkerChanged[] = {{"MarkerID", VariantType::Int16}, {"MarkerName", VariantType::Text}};

}  // namespace detail

namespace detail {
constexpr bool DistinctIdsAndNames(std::span<const Member> members) {
    for (std::size_t i = 0; i < members.size(); ++i) {
        for (std::size_t j = i + 1; j < members.size(); ++j) {
            if (members[i].id == members[j].id || members[i].name == members[j].name) return false;
        }
    }
    return true;
}
}  // namespace detail

/// Every member of the control's dispatch interface, in the order its type library lists them.
inline constexpr Member kMembers[] = {
    // Stored properties.
    detail::Property(dispid::HistoryDir, "HistoryDir", automation::VariantType::Text),
    detail::Property(dispid::Looping, "Looping", automation::VariantType::Bool),
    detail::Property(dispid::Images, "Images", automation::VariantType::Int32),
    detail::Property(dispid::KestleStyle, "KestleStyle", automation::VariantType::Bool),
    detail::Property(dispid::UseFilename, "UseFilename", automation::VariantType::Bool),
    detail::Property(dispid::UpdateOnSeek, "UpdateOnSeek", automation::VariantType::Bool),
    detail::Property(dispid::TimeLine, "TimeLine", automation::VariantType::Text),
    detail::Property(dispid::AVIControlsVisible, "AVIControlsVisible", automation::VariantType::Bool),
    // Computed properties.
    detail::Property(dispid::IsPlaying, "IsPlaying", automation::VariantType::Bool),
    detail::Property(dispid::Time, "Time", automation::VariantType::Int16),
    detail::Property(dispid::Date, "Date", automation::VariantType::Int16),
    detail::Property(dispid::LoopImages, "LoopImages", automation::VariantType::Int16),
    detail::Property(dispid::Speed, "Speed", automation::VariantType::Int16),
    detail::Property(dispid::NextAVIImage, "NextAVIImage", automation::VariantType::Text),
    detail::Property(dispid::TotalAVIFrames, "TotalAVIFrames", automation::VariantType::Int32),
    detail::Property(dispid::StartMarkerTime, "StartMarkerTime", automation::VariantType::Text),
    detail::Property(dispid::StopMarkerTime, "StopMarkerTime", automation::VariantType::Text),
    // Methods.
    detail::Method(dispid::Play, "Play", automation::VariantType::Empty),
    detail::Method(dispid::Stop, "Stop", automation::VariantType::Empty),
    detail::Method(dispid::GetOtherFrame, "GetOtherFrame", automation::VariantType::Text, detail::kGetOtherFrame),
    detail::Method(dispid::GotoFrame, "GotoFrame", automation::VariantType::Empty, detail::kGotoFrame),
    detail::Method(dispid::Reload, "Reload", automation::VariantType::Empty),
    detail::Method(dispid::AddImage, "AddImage", automation::VariantType::Empty, detail::kAddImage),
    detail::Method(dispid::SeekFrame, "SeekFrame", automation::VariantType::Empty, detail::kSeekFrame),
    detail::Method(dispid::StartImageLoad, "StartImageLoad", automation::VariantType::Empty),
    detail::Method(dispid::ImageLoadPass, "ImageLoadPass", automation::VariantType::Bool),
    detail::Method(dispid::FinishImageLoad, "FinishImageLoad", automation::VariantType::Empty),
    detail::Method(dispid::Clear, "Clear", automation::VariantType::Empty),
    detail::Method(dispid::PrepareForAVI, "PrepareForAVI", automation::VariantType::Int16),
    detail::Method(dispid::SetStartMarker, "SetStartMarker", automation::VariantType::Empty),
    detail::Method(dispid::SetStopMarker, "SetStopMarker", automation::VariantType::Empty),
};

/// Every event of the control's event interface, in id order.
inline constexpr Member kEvents[] = {
    detail::Method(eventid::UpdateImage, "UpdateImage", automation::VariantType::Empty, detail::kUpdateImage),
    detail::Method(eventid::LoadingSequence, "LoadingSequence", automation::VariantType::Empty,
                   detail::kLoadingSequence),
    detail::Method(eventid::OnError, "OnError", automation::VariantType::Empty, detail::kOnError),
    detail::Method(eventid::OnPlay, "OnPlay", automation::VariantType::Empty),
    detail::Method(eventid::OnStop, "OnStop", automation::VariantType::Empty),
    detail::Method(eventid::MarkerChanged, "MarkerChanged", automation::VariantType::Empty, detail::kMarkerChanged),
};

// Calls are found by id and by name: both must be unique within an interface.
static_assert(detail::DistinctIdsAndNames(kMembers));
static_assert(detail::DistinctIdsAndNames(kEvents));

}  // namespace contract
