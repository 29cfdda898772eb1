#pragma once

// The fixed identities of the playback control module: class, interface and library ids, the registration
// names, and the dispatch ids of its members and events. Hosts that drive the control by dispatch id may
// include this header; it holds constants only and links nothing.

#include "platform/automation/guid.h"
#include "platform/automation/type_library.h"

#include <cstdint>

namespace replaypane {

// Chosen once; never change them, registrations and hosts rely on them.
inline constexpr automation::Guid kTypeLibraryId = *automation::Guid::parse("{CFB2A15C-6707-4AFB-B4E2-B952702CC263}");
inline constexpr automation::Guid kControlInterfaceId =
    *automation::Guid::parse("{6638B972-BE9D-4165-A23E-7A1822489C60}");
inline constexpr automation::Guid kEventInterfaceId =
    *automation::Guid::parse("{671F0475-D2F0-4A1D-835E-A3EF5B034AF2}");
inline constexpr automation::Guid kControlClassId = *automation::Guid::parse("{2E2EFF4B-FDD1-44C3-82FC-26BC5F1598D0}");
inline constexpr automation::Guid kPropertyPageClassId =
    *automation::Guid::parse("{A14D9115-8420-4E87-AC7F-37EFFC6B3BE0}");

inline constexpr std::uint16_t kTypeLibraryMajorVersion = 1;
inline constexpr std::uint16_t kTypeLibraryMinorVersion = 0;

inline constexpr const char* kControlProgId = "VISTRELPLAYBACKCONTROL.VistrelPlaybackControlCtrl.1";
inline constexpr const char* kControlVersionIndependentProgId = "VISTRELPLAYBACKCONTROL.VistrelPlaybackControlCtrl";
inline constexpr const char* kPropertyPageProgId = "VISTRELPLAYBACKCONTROL.VistrelPlaybackControlPropPage.1";

// The module's string resources.
inline constexpr const char* kControlTypeName = "VistrelPlaybackControl Control";             // string 1
inline constexpr const char* kPropertyPageTypeName = "VistrelPlaybackControl Property Page";  // string 2
inline constexpr const char* kPropertyPageCaption = "General";                                // string 200
inline constexpr int kToolboxBitmap = 1;

// Miscellaneous status flags of the control.
inline constexpr std::uint32_t kRecomposeOnResize = 0x00001;
inline constexpr std::uint32_t kCantLinkInside = 0x00010;
inline constexpr std::uint32_t kInsideOut = 0x00080;
inline constexpr std::uint32_t kActivateWhenVisible = 0x00100;
inline constexpr std::uint32_t kAlwaysRun = 0x00800;
inline constexpr std::uint32_t kSimpleFrame = 0x10000;
inline constexpr std::uint32_t kSetClientSiteFirst = 0x20000;
inline constexpr std::uint32_t kIgnoreActivateWhenVisible = 0x80000;
inline constexpr std::uint32_t kControlMiscStatus = kRecomposeOnResize | kCantLinkInside | kInsideOut |
                                                    kActivateWhenVisible | kAlwaysRun | kSimpleFrame |
                                                    kSetClientSiteFirst | kIgnoreActivateWhenVisible;
static_assert(kControlMiscStatus == 0x000B0991);

// Dispatch ids of _DVistrelPlaybackControl.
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

// Dispatch ids of _DVistrelPlaybackControlEvents: an event's position in the interface.
namespace eventid {
inline constexpr automation::DispId UpdateImage = 1;
inline constexpr automation::DispId LoadingSequence = 2;
inline constexpr automation::DispId OnError = 3;
inline constexpr automation::DispId OnPlay = 4;
inline constexpr automation::DispId OnStop = 5;
inline constexpr automation::DispId MarkerChanged = 6;
}  // namespace eventid

}  // namespace replaypane
