#pragma once

#include "server/app/endpoints/endpoint_context.h"

namespace app {

/// Advances the catalogue load of viewer slot `slot` by the steps its LoadState calls for in one tick
/// (states 1 to 4, possibly several in one tick). Runs for a slot whether or not it is in use.
void RunLoadSteps(EndpointContext& context, int slot);

/// The control of `slot` reported a loading state: 1 lets pending events run, 2 clears the slot's Busy.
void OnLoadingSequence(EndpointContext& context, int slot, int state);

}  // namespace app
