#include "server/app/endpoints/release.h"

#include "server/app/pages/responses.h"

namespace app {

std::string Release(EndpointRequest& request) {
    // The rest of the slot is set afresh when a new viewer takes it; a load still running ends on its own.
    request.slot.InUse = false;
    return JsonResponse("{\"released\":true}");
}

}  // namespace app
