#include "control/module/type_library.h"

#include "control/module/identifiers.h"

namespace replaypane {

namespace {

using automation::InterfaceDescription;
using automation::MemberDescription;
using automation::MemberKind;
using automation::ParameterDescription;
using automation::TypeLibrary;
using automation::VariantType;

constexpr VariantType kText = VariantType::Text;
constexpr VariantType kBool = VariantType::Bool;
constexpr VariantType kShort = VariantType::Int16;
constexpr VariantType kLong = VariantType::Int32;
constexpr VariantType kNone = VariantType::Empty;

MemberDescription property(automation::DispId id, const char* name, VariantType type, const char* help) {
    return {id, name, MemberKind::Property, type, {}, help};
}

MemberDescription method(automation::DispId id, const char* name, VariantType result,
                         std::vector<ParameterDescription> parameters = {}) {
    return {id, name, MemberKind::Method, result, std::move(parameters), ""};
}

InterfaceDescription makeControlInterface() {
    namespace d = dispid;
    InterfaceDescription iface{
        kControlInterfaceId, "_DVistrelPlaybackControl", "Dispatch interface for VistrelPlaybackControl Control", {}};
    iface.members = {
        // Stored properties.
        property(d::HistoryDir, "HistoryDir", kText, "Specifies the directory where the feed history resides."),
        property(d::Looping, "Looping", kBool, "Specifies whether the most recent images should be looped."),
        property(d::Images, "Images", kLong, "Contains the number of images loaded in the last image scan."),
        property(d::KestleStyle, "KestleStyle", kBool, "Set to TRUE to use Vistrel Kestle style image filenames."),
        property(d::UseFilename, "UseFilename", kBool,
                 "Set to TRUE to order the images by filename, set to FALSE to order them by timestamp."),
        property(d::UpdateOnSeek, "UpdateOnSeek", kBool,
                 "Set to TRUE to cause an UpdateImage event to be fired when moving between frames manually. "
                 "Set to FALSE if being used as a transparent control."),
        property(d::TimeLine, "TimeLine", kText,
                 "Returns a ASCII-Encoded binary string representing minutes that have motion"),
        property(d::AVIControlsVisible, "AVIControlsVisible", kBool,
                 "Controls if the AVI marker set controls will be visible."),
        // Computed properties.
        property(d::IsPlaying, "IsPlaying", kBool, "Is TRUE when images are being played."),
        property(d::Time, "Time", kShort,
                 "Returns the current playback time, or can be used to set the time to play from."),
        property(d::Date, "Date", kShort,
                 "Returns the current playback date, or can be used to set the date to play from."),
        property(d::LoopImages, "LoopImages", kShort, "Specifies how many images to loop when in looping mode"),
        property(d::Speed, "Speed", kShort, "Specifies what speed images should be played at."),
        property(d::NextAVIImage, "NextAVIImage", kText,
                 "Contains the filename of the next image in the AVI sequence."),
        property(d::TotalAVIFrames, "TotalAVIFrames", kLong,
                 "Contains the number of frames that will be encoded to an AVI sequence"),
        property(d::StartMarkerTime, "StartMarkerTime", kText, "Gets/Sets the position of the Start AVI Marker"),
        property(d::StopMarkerTime, "StopMarkerTime", kText, "Gets/Sets the position of the Stop AVI Marker"),
        // Methods.
        method(d::Play, "Play", kNone),
        method(d::Stop, "Stop", kNone),
        method(d::GetOtherFrame, "GetOtherFrame", kText, {{"ImageNumber", kShort}}),
        method(d::GotoFrame, "GotoFrame", kNone, {{"FrameNumber", kShort}}),
        method(d::Reload, "Reload", kNone),
        method(d::AddImage, "AddImage", kNone, {{"Date", kShort}, {"Time", kLong}, {"ImageFilename", kText}}),
        method(d::SeekFrame, "SeekFrame", kNone, {{"Frame", kShort}, {"Op", kShort}}),
        method(d::StartImageLoad, "StartImageLoad", kNone),
        method(d::ImageLoadPass, "ImageLoadPass", kBool),
        method(d::FinishImageLoad, "FinishImageLoad", kNone),
        method(d::Clear, "Clear", kNone),
        method(d::PrepareForAVI, "PrepareForAVI", kShort),
        method(d::SetStartMarker, "SetStartMarker", kNone),
        method(d::SetStopMarker, "SetStopMarker", kNone),
    };
    return iface;
}

InterfaceDescription makeEventInterface() {
    namespace e = eventid;
    InterfaceDescription iface{
        kEventInterfaceId, "_DVistrelPlaybackControlEvents", "Event interface for VistrelPlaybackControl Control", {}};
    iface.members = {
        method(e::UpdateImage, "UpdateImage", kNone, {{"ImageFilename", kText}}),
        method(e::LoadingSequence, "LoadingSequence", kNone, {{"State", kShort}}),
        method(e::OnError, "OnError", kNone, {{"ErrorEvent", kShort}}),
        method(e::OnPlay, "OnPlay", kNone),
        method(e::OnStop, "OnStop", kNone),
        method(e::MarkerChanged, "MarkerChanged", kNone, {{"MarkerID", kShort}, {"MarkerName", kText}}),
    };
    return iface;
}

TypeLibrary makeTypeLibrary() {
    TypeLibrary library;
    library.id = kTypeLibraryId;
    library.name = "VISTRELPLAYBACKCONTROLLib";
    library.majorVersion = kTypeLibraryMajorVersion;
    library.minorVersion = kTypeLibraryMinorVersion;
    library.helpString = "Vistrel Playback Control";
    library.helpFile = "Vistrel Playback Control.hlp";
    library.interfaces = {makeControlInterface(), makeEventInterface()};
    library.classes = {{kControlClassId, "VistrelPlaybackControl", "VistrelPlaybackControl Control",
                        kControlInterfaceId, kEventInterfaceId}};
    return library;
}

}  // namespace

const automation::TypeLibrary& playbackTypeLibrary() {
    static const TypeLibrary library = makeTypeLibrary();
    return library;
}

const automation::InterfaceDescription& controlInterface() {
    return playbackTypeLibrary().interfaces[0];
}

const automation::InterfaceDescription& eventInterface() {
    return playbackTypeLibrary().interfaces[1];
}

}  // namespace replaypane
