/*
 * Function-local statics give the whole module one lifetime tracker and one live-control list,
 * each created on first call.
 */
#include "control/module/module_state.h"

namespace replaypane {

platform::automation::ModuleLifetime& ModuleLifetime() {
    static platform::automation::ModuleLifetime lifetime;
    return lifetime;
}

std::vector<CVistrelPlaybackControlCtrl*>& LiveControls() {
    static std::vector<CVistrelPlaybackControlCtrl*> controls;
    return controls;
}

}  // namespace replaypane
