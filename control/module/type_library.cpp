/*
 * Assembles the control's type library once from the shared contract tables and adds the module's
 * own help strings to the properties only. Each contract member becomes a description, with its
 * parameters copied in order. The dispatch interface is placed first and the event interface
 * second, and ControlInterface and EventInterface depend on that order by index. The library is a
 * function-local static, so every caller gets references into the same object for the life of the
 * module.
 */
#include "control/module/type_library.h"

#include "contract/playback_control_contract.h"
#include "control/module/identifiers.h"

namespace replaypane {

namespace {

using platform::automation::InterfaceDescription;
using platform::automation::MemberDescription;
using platform::automation::TypeLibrary;

// The help strings are the module's own; ids, names and types come from the contract.
struct HelpString {
    // The key matched against contract member ids.
    platform::automation::DispId id;
    const char* text;
};

// Order here does not matter because lookup is by id; an id missing from this table gets an empty
// help string.
constexpr HelpString kPropertyHelp[] = {
    {contract::dispid::HistoryDir, "Specifies the directory where the feed history resides."},
    {contract::dispid::Looping, "Specifies whether the most recent images should be looped."},
    {contract::dispid::Images, "Contains the number of images loaded in the last image scan."},
    {contract::dispid::KestleStyle, "Set to TRUE to use Vistrel Kestle style image filenames."},
    {contract::dispid::UseFilename,
     "Set to TRUE to order the images by filename, set to FALSE to order them by timestamp."},
    {contract::dispid::UpdateOnSeek,
     "Set to TRUE to cause an UpdateImage event to be fired when moving between frames manually. "
     "Set to FALSE if being used as a transparent control."},
    {contract::dispid::TimeLine, "Returns a ASCII-Encoded binary string representing minutes that have motion"},
    {contract::dispid::AVIControlsVisible, "Controls if the AVI marker set controls will be visible."},
    {contract::dispid::IsPlaying, "Is TRUE when images are being played."},
    {contract::dispid::Time, "Returns the current playback time, or can be used to set the time to play from."},
    {contract::dispid::Date, "Returns the current playback date, or can be used to set the date to play from."},
    {contract::dispid::LoopImages, "Specifies how many images to loop when in looping mode"},
    {contract::dispid::Speed, "Specifies what speed images should be played at."},
    {contract::dispid::NextAVIImage, "Contains the filename of the next image in the AVI sequence."},
    {contract::dispid::TotalAVIFrames, "Contains the number of frames that will be encoded to an AVI sequence"},
    {contract::dispid::StartMarkerTime, "Gets/Sets the position of the Start AVI Marker"},
    {contract::dispid::StopMarkerTime, "Gets/Sets the position of the Stop AVI Marker"},
};

// Methods and events carry no help string.
std::string PropertyHelp(platform::automation::DispId id) {
    // A linear scan over the 17 entries, run once per property while the library is built.
    for (const HelpString& help : kPropertyHelp) {
        if (help.id == id) return help.text;
    }
    // Empty when the id is not in the table.
    return {};
}

MemberDescription Describe(const contract::Member& member, std::string helpString) {
    // Parameters start empty and are filled below in the contract's order, so positional arguments
    // line up with a[0], a[1] and so on in the dispatch bindings.
    MemberDescription description{member.id, std::string(member.name), member.kind, member.type,
                                  {},        std::move(helpString)};
    for (const contract::Parameter& parameter : member.parameters) {
        description.parameters.push_back({std::string(parameter.name), parameter.type});
    }
    return description;
}

InterfaceDescription MakeControlInterface() {
    InterfaceDescription iface{
        kControlInterfaceId, "_DVistrelPlaybackControl", "Dispatch interface for VistrelPlaybackControl Control", {}};
    for (const contract::Member& member : contract::kMembers) {
        // Methods get an empty help string.
        const bool isProperty = member.kind == platform::automation::MemberKind::Property;
        iface.members.push_back(Describe(member, isProperty ? PropertyHelp(member.id) : std::string()));
    }
    return iface;
}

InterfaceDescription MakeEventInterface() {
    InterfaceDescription iface{
        kEventInterfaceId, "_DVistrelPlaybackControlEvents", "Event interface for VistrelPlaybackControl Control", {}};
    // Events are described with empty help strings.
    for (const contract::Member& event : contract::kEvents) iface.members.push_back(Describe(event, {}));
    return iface;
}

TypeLibrary MakeTypeLibrary() {
    TypeLibrary library;
    library.id = kTypeLibraryId;
    library.name = "VISTRELPLAYBACKCONTROLLib";
    library.majorVersion = kTypeLibraryMajorVersion;
    library.minorVersion = kTypeLibraryMinorVersion;
    library.helpString = "Vistrel Playback Control";
    library.helpFile = "Vistrel Playback Control.hlp";
    // This order matters: index 0 is the dispatch interface and index 1 is the event interface.
    library.interfaces = {MakeControlInterface(), MakeEventInterface()};
    // The single creatable class ties the control class id to its dispatch and event interfaces.
    library.classes = {{kControlClassId, "VistrelPlaybackControl", "VistrelPlaybackControl Control",
                        kControlInterfaceId, kEventInterfaceId}};
    return library;
}

}  // namespace

const platform::automation::TypeLibrary& PlaybackTypeLibrary() {
    // Built on the first call; C++ initialises a function-local static only once, even if first
    // calls race.
    static const TypeLibrary library = MakeTypeLibrary();
    return library;
}

const platform::automation::InterfaceDescription& ControlInterface() {
    // Index 0, as set in MakeTypeLibrary.
    return PlaybackTypeLibrary().interfaces[0];
}

const platform::automation::InterfaceDescription& EventInterface() {
    return PlaybackTypeLibrary().interfaces[1];
}

}  // namespace replaypane
