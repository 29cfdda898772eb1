#pragma once

// The fixed identities of the playback control module: class, interface and library ids, the registration
// names and resources. What hosts call the control by (ProgID, dispatch ids, argument kinds) is in the
// contract header, which the module shares with them; constants only, links nothing.

#include "contract/playback_control_contract.h"
#include "platform/automation/guid.h"
#include "platform/automation/type_library.h"

#include <cstdint>

namespace replaypane {

// Chosen once; never change them, registrations and hosts rely on them.
inline constexpr platform::automation::Guid kTypeLibraryId =
    *platform::automation::Guid::Parse("{CFB2A15C-6707-4AFB-B4E2-B952702CC263}");
inline constexpr platform::automation::Guid kControlInterfaceId =
    *platform::automation::Guid::Parse("{6638B972-BE9D-4165-A23E-7A1822489C60}");
inline constexpr platform::automation::Guid kEventInterfaceId =
    *platform::automation::Guid::Parse("{671F0475-D2F0-4A1D-835E-A3EF5B034AF2}");
inline constexpr platform::automation::Guid kControlClassId =
    *platform::automation::Guid::Parse("{2E2EFF4B-FDD1-44C3-82FC-26BC5F1598D0}");
inline constexpr platform::automation::Guid kPropertyPageClassId =
    *platform::automation::Guid::Parse("{A14D9115-8420-4E87-AC7F-37EFFC6B3BE0}");

inline constexpr std::uint16_t kTypeLibraryMajorVersion = 1;
inline constexpr std::uint16_t kTypeLibraryMinorVersion = 0;

inline constexpr const char* kControlVersionIndependentProgId = "VISTRELPLAYBACKCONTROL.VistrelPlaybackControlCtrl";
static_assert(contract::kProgId.starts_with(kControlVersionIndependentProgId), "the ProgID is the versioned form");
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

}  // namespace replaypane
