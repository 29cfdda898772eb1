#include "control/module/class_objects.h"

#include "control/module/identifiers.h"
#include "control/module/module_state.h"
#include "control/module/playback_control.h"
#include "control/module/property_page.h"

namespace replaypane {

namespace {

/// One class object per class; each creation request makes a new instance counted by the module.
template <typename Instance>
class ClassObject final : public automation::ClassFactory {
public:
    automation::HResult createInstance(std::shared_ptr<automation::Object>* object) override {
        if (!object) return automation::kInvalidArgument;
        *object = std::make_shared<Instance>(moduleLifetime());
        return automation::kOk;
    }

    void lockServer(bool lock) override {
        if (lock)
            moduleLifetime().lock();
        else
            moduleLifetime().unlock();
    }
};

}  // namespace

automation::ClassFactory* classObjectFor(const automation::Guid& classId) {
    static ClassObject<CVistrelPlaybackControlCtrl> controlClass;
    static ClassObject<CVistrelPlaybackControlPropPage> propertyPageClass;
    if (classId == kControlClassId) return &controlClass;
    if (classId == kPropertyPageClassId) return &propertyPageClass;
    return nullptr;
}

}  // namespace replaypane
