#include "control/module/module_state.h"

namespace replaypane {

platform::automation::ModuleLifetime& moduleLifetime() {
    static platform::automation::ModuleLifetime lifetime;
    return lifetime;
}

std::vector<CVistrelPlaybackControlCtrl*>& liveControls() {
    static std::vector<CVistrelPlaybackControlCtrl*> controls;
    return controls;
}

}  // namespace replaypane
