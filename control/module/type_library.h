#pragma once

#include "platform/automation/type_library.h"

namespace replaypane {

/// The control's type library: VISTRELPLAYBACKCONTROLLib 1.0 with the dispatch interface, the event
/// interface and the creatable class. Built once, lives as long as the module.
const platform::automation::TypeLibrary& PlaybackTypeLibrary();

const platform::automation::InterfaceDescription& ControlInterface();
const platform::automation::InterfaceDescription& EventInterface();

}  // namespace replaypane
