// The module's exported entry points; everything else in the module is hidden.

#include "control/module/class_objects.h"
#include "control/module/module_state.h"
#include "control/module/registration.h"
#include "control/module/type_library.h"
#include "platform/automation/module_exports.h"

using namespace platform::automation;

AUTOMATION_EXPORT HResult DllRegisterServer() {
    ClassRegistry registry;
    // The module's own file path is found from the address of this function, which lies inside the
    // module.
    return replaypane::RegisterModule(registry, ModulePathOf(reinterpret_cast<const void*>(&DllRegisterServer)));
}

AUTOMATION_EXPORT HResult DllUnregisterServer() {
    ClassRegistry registry;
    return replaypane::UnregisterModule(registry);
}

// Both pointers must be given. An unknown class id leaves *factory set to nullptr and returns
// kClassNotAvailable.
AUTOMATION_EXPORT HResult DllGetClassObject(const Guid* classId, ClassFactory** factory) {
    if (!classId || !factory) return kInvalidArgument;
    *factory = replaypane::ClassObjectFor(*classId);
    return *factory ? kOk : kClassNotAvailable;
}

AUTOMATION_EXPORT HResult DllCanUnloadNow() {
    // The answer comes from the module's lifetime counter, which the class objects' LockServer
    // locks and unlocks.
    return replaypane::ModuleLifetime().CanUnloadNow();
}

AUTOMATION_EXPORT const TypeLibrary* DllGetTypeLibrary() {
    return &replaypane::PlaybackTypeLibrary();
}
