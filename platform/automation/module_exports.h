#pragma once

// The entry points of an in-process component module. A module defines them with C linkage and marks them
// AUTOMATION_EXPORT; it is built with hidden visibility otherwise, so that its own copy of this library and
// of everything else it links stays private to it.
//
//   DllRegisterServer()       writes the module's type library and classes into the class registry:
//                             kOk, kSelfRegTypeLibrary or kSelfRegClass.
//   DllUnregisterServer()     removes them again, with the same results.
//   DllGetClassObject(id, f)  hands out the class object of a class the module serves, or
//                             kClassNotAvailable.
//   DllCanUnloadNow()         kOk when no object and no lock of the module is alive, otherwise kFalse.
//   DllGetTypeLibrary()       the module's type library description, valid while the module is loaded;
//                             it stands in for a type library resource carried in the module file.

#include "platform/automation/guid.h"
#include "platform/automation/object.h"
#include "platform/automation/result.h"
#include "platform/automation/type_library.h"

#include <string>

#define AUTOMATION_EXPORT extern "C" __attribute__((visibility("default")))

namespace platform::automation {

using RegisterServerEntry = HResult (*)();
using UnregisterServerEntry = HResult (*)();
using GetClassObjectEntry = HResult (*)(const Guid* classId, ClassFactory** factory);
using CanUnloadNowEntry = HResult (*)();
using GetTypeLibraryEntry = const TypeLibrary* (*)();

/// The file of the loaded module that holds the given address (any function or object of that module), as
/// an absolute path; empty when it cannot be found. Lets a module register its own path.
std::string ModulePathOf(const void* address);

}  // namespace platform::automation
