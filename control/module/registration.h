#pragma once

#include "platform/automation/class_registry.h"
#include "platform/automation/result.h"

#include <string>

namespace replaypane {

/// Writes the type library, then the control class, then the property page class into the registry, for
/// the module at modulePath. Stops at the first failure, keeping what was already written:
/// kSelfRegTypeLibrary or kSelfRegClass.
platform::automation::HResult RegisterModule(platform::automation::ClassRegistry& registry,
                                             const std::string& modulePath);

/// Removes the type library entry (version 1.0), then both classes, with the same results.
platform::automation::HResult UnregisterModule(platform::automation::ClassRegistry& registry);

}  // namespace replaypane
