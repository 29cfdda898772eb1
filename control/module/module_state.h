#pragma once

#include "platform/automation/module_lifetime.h"

#include <vector>

namespace replaypane {

class CVistrelPlaybackControlCtrl;

/// What keeps this module loaded: its live objects and the class factories' locks.
platform::automation::ModuleLifetime& ModuleLifetime();

/// The control instances alive in this module, in creation order. Each control enters the list when it is
/// made and leaves it when it ends.
std::vector<CVistrelPlaybackControlCtrl*>& LiveControls();

}  // namespace replaypane
