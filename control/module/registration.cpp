/*
 * Builds the registry records for the type library, the control class and the property page class,
 * then writes or removes them in a fixed order, stopping at the first registry failure. The
 * records come from the built type library and the identifier constants, so registration and the
 * running module carry the same ids and versions.
 */
#include "control/module/registration.h"

#include "contract/playback_control_contract.h"
#include "control/module/identifiers.h"
#include "control/module/type_library.h"

namespace replaypane {

namespace {

platform::automation::TypeLibraryRegistration TypeLibraryRegistration(const std::string& modulePath) {
    const platform::automation::TypeLibrary& library = PlaybackTypeLibrary();
    // Every field except the module path comes from PlaybackTypeLibrary(), so it matches what
    // hosts read at run time.
    return {library.id, library.majorVersion, library.minorVersion, library.helpString, modulePath, library.helpFile};
}

platform::automation::ClassRegistration ControlRegistration(const std::string& modulePath) {
    platform::automation::ClassRegistration r;
    r.classId = kControlClassId;
    r.name = kControlTypeName;
    r.progId = contract::kProgId;
    r.versionIndependentProgId = kControlVersionIndependentProgId;
    r.modulePath = modulePath;
    // Both classes are registered for apartment threading.
    r.threadingModel = "Apartment";
    r.miscStatus = kControlMiscStatus;
    r.isControl = true;
    r.toolboxBitmap = kToolboxBitmap;
    r.typeLibraryId = kTypeLibraryId;
    // Built from the type library version numbers, so major 1 and minor 0 give "1.0".
    r.version = std::to_string(kTypeLibraryMajorVersion) + "." + std::to_string(kTypeLibraryMinorVersion);
    return r;
}

// The page gets no version-independent ProgID, misc status, toolbox bitmap or version, and it is
// not marked as a control.
platform::automation::ClassRegistration PropertyPageRegistration(const std::string& modulePath) {
    platform::automation::ClassRegistration r;
    r.classId = kPropertyPageClassId;
    r.name = kPropertyPageTypeName;
    r.progId = kPropertyPageProgId;
    r.modulePath = modulePath;
    r.threadingModel = "Apartment";
    return r;
}

}  // namespace

platform::automation::HResult RegisterModule(platform::automation::ClassRegistry& registry,
                                             const std::string& modulePath) {
    // An empty path is rejected before the registry is touched and is reported as a type library
    // failure.
    if (modulePath.empty() || !registry.RegisterTypeLibrary(TypeLibraryRegistration(modulePath)))
        return platform::automation::kSelfRegTypeLibrary;
    if (!registry.RegisterClass(ControlRegistration(modulePath))) return platform::automation::kSelfRegClass;
    if (!registry.RegisterClass(PropertyPageRegistration(modulePath))) return platform::automation::kSelfRegClass;
    return platform::automation::kOk;
}

platform::automation::HResult UnregisterModule(platform::automation::ClassRegistry& registry) {
    if (!registry.UnregisterTypeLibrary(kTypeLibraryId, kTypeLibraryMajorVersion, kTypeLibraryMinorVersion))
        return platform::automation::kSelfRegTypeLibrary;
    // The || stops at the first failure: if removing the control class fails, no attempt is made
    // to remove the page class.
    if (!registry.UnregisterClass(kControlClassId) || !registry.UnregisterClass(kPropertyPageClassId))
        return platform::automation::kSelfRegClass;
    return platform::automation::kOk;
}

}  // namespace replaypane
