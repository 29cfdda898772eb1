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
    platform::automation::HResult createInstance(std::shared_ptr<platform::automation::Object>* object) override {
        if (!object) return platform::automation::kInvalidArgument;
        *object = std::make_shared<Instance>(moduleLifetime());
        return platform::automation::kOk;
    }

    void lockServer(bool lock) override {
        if (lock)
            moduleLifetime().lock();
        else
            moduleLifetime().unlock();
    }
};

}  // namespace

platform::automation::ClassFactory* classObjectFor(const platform::automation::Guid& classId) {
    static ClassObject<CVistrelPlaybackControlCtrl> controlClass;
    static ClassObject<CVistrelPlaybackControlPropPage> propertyPageClass;
    if (classId == kControlClassId) return &controlClass;
    if (classId == kPropertyPageClassId) return &propertyPageClass;
    return nullptr;
}

}  // namespace replaypane
