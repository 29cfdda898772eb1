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
inline constexpr platform::automation::DispId HistoryDir = 1;
inline constexpr platform::automation::DispId Looping = 2;
inline constexpr platform::automation::DispId Images = 3;
inline constexpr platform::automation::DispId KestleStyle = 4;
inline constexpr platform::automation::DispId UseFilename = 5;
inline constexpr platform::automation::DispId UpdateOnSeek = 6;
inline constexpr platform::automation::DispId TimeLine = 7;
inline constexpr platform::automation::DispId AVIControlsVisible = 8;
inline constexpr platform::automation::DispId IsPlaying = 9;
inline constexpr platform::automation::DispId Time = 10;
inline constexpr platform::automation::DispId Date = 11;
inline constexpr platform::automation::DispId LoopImages = 12;
inline constexpr platform::automation::DispId Speed = 13;
inline constexpr platform::automation::DispId NextAVIImage = 14;
inline constexpr platform::automation::DispId TotalAVIFrames = 15;
inline constexpr platform::automation::DispId StartMarkerTime = 16;
inline constexpr platform::automation::DispId StopMarkerTime = 17;
inline constexpr platform::automation::DispId Play = 18;
inline constexpr platform::automation::DispId Stop = 19;
inline constexpr platform::automation::DispId GetOtherFrame = 20;
inline constexpr platform::automation::DispId GotoFrame = 21;
inline constexpr platform::automation::DispId Reload = 22;
inline constexpr platform::automation::DispId AddImage = 23;
inline constexpr platform::automation::DispId SeekFrame = 24;
inline constexpr platform::automation::DispId StartImageLoad = 25;
inline constexpr platform::automation::DispId ImageLoadPass = 26;
inline constexpr platform::automation::DispId FinishImageLoad = 27;
inline constexpr platform::automation::DispId Clear = 28;
inline constexpr platform::automation::DispId PrepareForAVI = 29;
inline constexpr platform::automation::DispId SetStartMarker = 30;
inline constexpr platform::automation::DispId SetStopMarker = 31;
}  // namespace dispid

// Dispatch ids of the control's events: an event's position in the event interface.
namespace eventid {
inline constexpr platform::automation::DispId UpdateImage = 1;
inline constexpr platform::automation::DispId LoadingSequence = 2;
inline constexpr platform::automation::DispId OnError = 3;
inline constexpr platform::automation::DispId OnPlay = 4;
inline constexpr platform::automation::DispId OnStop = 5;
inline constexpr platform::automation::DispId MarkerChanged = 6;
}  // namespace eventid

struct Parameter {
    std::string_view name;
    platform::automation::VariantType type = platform::automation::VariantType::Empty;
};

/// One member or event. For a property, `type` is its value's type and there are no parameters; for a
/// method or an event, `type` is the result type (Empty for none).
struct Member {
    platform::automation::DispId id = 0;
    std::string_view name;
    platform::automation::MemberKind kind = platform::automation::MemberKind::Method;
    platform::automation::VariantType type = platform::automation::VariantType::Empty;
    std::span<const Parameter> parameters;
};

namespace detail {

using platform::automation::VariantType;

constexpr Member Property(platform::automation::DispId id, std::string_view name, VariantType type) {
    return {id, name, platform::automation::MemberKind::Property, type, {}};
}

constexpr Member Method(platform::automation::DispId id, std::string_view name, VariantType result,
                        std::span<const Parameter> parameters = {}) {
    return {id, name, platform::automation::MemberKind::Method, result, parameters};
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
    detail::Property(dispid::HistoryDir, "HistoryDir", platform::automation::VariantType::Text),
    detail::Property(dispid::Looping, "Looping", platform::automation::VariantType::Bool),
    detail::Property(dispid::Images, "Images", platform::automation::VariantType::Int32),
    detail::Property(dispid::KestleStyle, "KestleStyle", platform::automation::VariantType::Bool),
    detail::Property(dispid::UseFilename, "UseFilename", platform::automation::VariantType::Bool),
    detail::Property(dispid::UpdateOnSeek, "UpdateOnSeek", platform::automation::VariantType::Bool),
    detail::Property(dispid::TimeLine, "TimeLine", platform::automation::VariantType::Text),
    detail::Property(dispid::AVIControlsVisible, "AVIControlsVisible", platform::automation::VariantType::Bool),
    // Computed properties.
    detail::Property(dispid::IsPlaying, "IsPlaying", platform::automation::VariantType::Bool),
    detail::Property(dispid::Time, "Time", platform::automation::VariantType::Int16),
    detail::Property(dispid::Date, "Date", platform::automation::VariantType::Int16),
    detail::Property(dispid::LoopImages, "LoopImages", platform::automation::VariantType::Int16),
    detail::Property(dispid::Speed, "Speed", platform::automation::VariantType::Int16),
    detail::Property(dispid::NextAVIImage, "NextAVIImage", platform::automation::VariantType::Text),
    detail::Property(dispid::TotalAVIFrames, "TotalAVIFrames", platform::automation::VariantType::Int32),
    detail::Property(dispid::StartMarkerTime, "StartMarkerTime", platform::automation::VariantType::Text),
    detail::Property(dispid::StopMarkerTime, "StopMarkerTime", platform::automation::VariantType::Text),
    // Methods.
    detail::Method(dispid::Play, "Play", platform::automation::VariantType::Empty),
    detail::Method(dispid::Stop, "Stop", platform::automation::VariantType::Empty),
    detail::Method(dispid::GetOtherFrame, "GetOtherFrame", platform::automation::VariantType::Text,
                   detail::kGetOtherFrame),
    detail::Method(dispid::GotoFrame, "GotoFrame", platform::automation::VariantType::Empty, detail::kGotoFrame),
    detail::Method(dispid::Reload, "Reload", platform::automation::VariantType::Empty),
    detail::Method(dispid::AddImage, "AddImage", platform::automation::VariantType::Empty, detail::kAddImage),
    detail::Method(dispid::SeekFrame, "SeekFrame", platform::automation::VariantType::Empty, detail::kSeekFrame),
    detail::Method(dispid::StartImageLoad, "StartImageLoad", platform::automation::VariantType::Empty),
    detail::Method(dispid::ImageLoadPass, "ImageLoadPass", platform::automation::VariantType::Bool),
    detail::Method(dispid::FinishImageLoad, "FinishImageLoad", platform::automation::VariantType::Empty),
    detail::Method(dispid::Clear, "Clear", platform::automation::VariantType::Empty),
    detail::Method(dispid::PrepareForAVI, "PrepareForAVI", platform::automation::VariantType::Int16),
    detail::Method(dispid::SetStartMarker, "SetStartMarker", platform::automation::VariantType::Empty),
    detail::Method(dispid::SetStopMarker, "SetStopMarker", platform::automation::VariantType::Empty),
};

/// Every event of the control's event interface, in id order.
inline constexpr Member kEvents[] = {
    detail::Method(eventid::UpdateImage, "UpdateImage", platform::automation::VariantType::Empty, detail::kUpdateImage),
    detail::Method(eventid::LoadingSequence, "LoadingSequence", platform::automation::VariantType::Empty,
                   detail::kLoadingSequence),
    detail::Method(eventid::OnError, "OnError", platform::automation::VariantType::Empty, detail::kOnError),
    detail::Method(eventid::OnPlay, "OnPlay", platform::automation::VariantType::Empty),
    detail::Method(eventid::OnStop, "OnStop", platform::automation::VariantType::Empty),
    detail::Method(eventid::MarkerChanged, "MarkerChanged", platform::automation::VariantType::Empty,
                   detail::kMarkerChanged),
};

// Calls are found by id and by name: both must be unique within an interface.
static_assert(detail::DistinctIdsAndNames(kMembers));
static_assert(detail::DistinctIdsAndNames(kEvents));

}  // namespace contract
