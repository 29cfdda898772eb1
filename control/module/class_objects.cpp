/*
 * Hands out one class factory per class id served: the control and its property page each have a
 * function-local static ClassObject. CreateInstance makes a new instance from the module's
 * lifetime object, and LockServer forwards to that object's Lock and Unlock. Unknown ids get
 * nullptr.
 */
#include "control/module/class_objects.h"

#include "control/module/identifiers.h"
#include "control/module/module_state.h"
#include "control/module/playback_control.h"
#include "control/module/property_page.h"

namespace replaypane {

namespace {

/// One class object per class; each creation request makes a new instance counted by the module.
template <typename Instance>
class ClassObject final : public platform::automation::ClassFactory {
public:
    platform::automation::HResult CreateInstance(std::shared_ptr<platform::automation::Object>* object) override {
        // A null out-pointer is rejected before anything is created.
        if (!object) return platform::automation::kInvalidArgument;
        *object = std::make_shared<Instance>(ModuleLifetime());
        return platform::automation::kOk;
    }

    void LockServer(bool lock) override {
        if (lock)
            ModuleLifetime().Lock();
        else
            ModuleLifetime().Unlock();
    }
};

}  // namespace

platform::automation::ClassFactory* ClassObjectFor(const platform::automation::Guid& classId) {
    // Function-local statics are initialized once, thread-safely, so the returned pointers stay
    // valid while the module is loaded.
    static ClassObject<CVistrelPlaybackControlCtrl> controlClass;
    static ClassObject<CVistrelPlaybackControlPropPage> propertyPageClass;
    if (classId == kControlClassId) return &controlClass;
    if (classId == kPropertyPageClassId) return &propertyPageClass;
    return nullptr;
}

}  // namespace replaypane
