#pragma once

#include "platform/automation/guid.h"
#include "platform/automation/object.h"

namespace replaypane {

/// The class object of a class this module serves (the control or its property page), or nullptr.
/// Class objects live as long as the module.
platform::automation::ClassFactory* ClassObjectFor(const platform::automation::Guid& classId);

}  // namespace replaypane
