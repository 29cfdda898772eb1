#include "control/module/registration.h"

#include "contract/playback_control_contract.h"
#include "control/module/identifiers.h"
#include "control/module/type_library.h"

namespace replaypane {

namespace {

automation::TypeLibraryRegistration typeLibraryRegistration(const std::string& modulePath) {
    const automation::TypeLibrary& library = playbackTypeLibrary();
    return {library.id, library.majorVersion, library.minorVersion, library.helpString, modulePath, library.helpFile};
}

automation::ClassRegistration controlRegistration(const std::string& modulePath) {
    automation::ClassRegistration r;
    r.classId = kControlClassId;
    r.name = kControlTypeName;
    r.progId = contract::kProgId;
    r.versionIndependentProgId = kControlVersionIndependentProgId;
    r.modulePath = modulePath;
    r.threadingModel = "Apartment";
    r.miscStatus = kControlMiscStatus;
    r.isControl = true;
    r.toolboxBitmap = kToolboxBitmap;
    r.typeLibraryId = kTypeLibraryId;
    r.version = std::to_string(kTypeLibraryMajorVersion) + "." + std::to_string(kTypeLibraryMinorVersion);
    return r;
}

automation::ClassRegistration propertyPageRegistration(const std::string& modulePath) {
    automation::ClassRegistration r;
    r.classId = kPropertyPageClassId;
    r.name = kPropertyPageTypeName;
    r.progId = kPropertyPageProgId;
    r.modulePath = modulePath;
    r.threadingModel = "Apartment";
    return r;
}

}  // namespace

automation::HResult registerModule(automation::ClassRegistry& registry, const std::string& modulePath) {
    if (modulePath.empty() || !registry.registerTypeLibrary(typeLibraryRegistration(modulePath)))
        return automation::kSelfRegTypeLibrary;
    if (!registry.registerClass(controlRegistration(modulePath))) return automation::kSelfRegClass;
    if (!registry.registerClass(propertyPageRegistration(modulePath))) return automation::kSelfRegClass;
    return automation::kOk;
}

automation::HResult unregisterModule(automation::ClassRegistry& registry) {
    if (!registry.unregisterTypeLibrary(kTypeLibraryId, kTypeLibraryMajorVersion, kTypeLibraryMinorVersion))
        return automation::kSelfRegTypeLibrary;
    if (!registry.unregisterClass(kControlClassId) || !registry.unregisterClass(kPropertyPageClassId))
        return automation::kSelfRegClass;
    return automation::kOk;
}

}  // namespace replaypane
