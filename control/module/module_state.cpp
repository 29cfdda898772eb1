#include "control/module/module_state.h"

namespace replaypane {

automation::ModuleLifetime& moduleLifetime() {
    static automation::ModuleLifetime lifetime;
    return lifetime;
}

std::vector<CVistrelPlaybackControlCtrl*>& liveControls() {
    static std::vector<CVistrelPlaybackControlCtrl*> controls;
    return controls;
}

}  // namespace replaypane
