/*
 * Dispatches a live viewer's request to its endpoint. RunEndpoint scans a fixed table of paths,
 * builds an EndpointRequest around the viewer's table slot and control, and runs the matching
 * entry. A matching path with a viewer ID outside the table counts as unclaimed, so the router
 * sends the not-found page.
 */
#include "server/app/endpoints/endpoint_stage.h"

#include <array>
#include <string_view>

#include "server/app/endpoints/calendar.h"
#include "server/app/endpoints/clip_endpoints.h"
#include "server/app/endpoints/endpoint_request.h"
#include "server/app/endpoints/frame_facts.h"
#include "server/app/endpoints/info_zoom.h"
#include "server/app/endpoints/loading.h"
#include "server/app/endpoints/quality.h"
#include "server/app/endpoints/release.h"
#include "server/app/endpoints/second_frame.h"
#include "server/app/endpoints/stepping.h"
#include "server/app/endpoints/timeline_data.h"
#include "server/app/endpoints/waiting.h"

namespace app {

namespace {

// A path paired with a plain function pointer, so the whole table can be constexpr.
struct EndpointEntry {
    std::string_view path;
    Endpoint run;
};

// Every endpoint a live viewer can call, by its exact (case-sensitive) path.
constexpr std::array kEndpoints{
    EndpointEntry{"/nextframe.cgi", NextFrame},
    EndpointEntry{"/prevframe.cgi", PrevFrame},
    EndpointEntry{"/firstframe.cgi", FirstFrame},
    EndpointEntry{"/lastframe.cgi", LastFrame},
    EndpointEntry{"/specframe.cgi", SpecFrame},
    EndpointEntry{"/setquality.cgi", SetQuality},
    EndpointEntry{"/newframe.cgi", NewFrame},
    EndpointEntry{"/reload.cgi", Reload},
    EndpointEntry{"/dateframe.cgi", DateFrame},
    EndpointEntry{"/postreload.cgi", PostReload},
    EndpointEntry{"/timeline.cgi", Timeline},
    EndpointEntry{"/zoom.cgi", Zoom},
    EndpointEntry{"/info.cgi", Info},
    // Added for the page; the ones above answer exactly as they always have.
    EndpointEntry{"/release.cgi", Release},
    EndpointEntry{"/frameinfo.cgi", FrameInfo},
    EndpointEntry{"/secondframe.cgi", SecondFrame},
    EndpointEntry{"/calendar.cgi", Calendar},
    EndpointEntry{"/timelinedata.cgi", TimelineData},
    EndpointEntry{"/exportclip.cgi", ExportClip},
    EndpointEntry{"/clipstatus.cgi", ClipStatusJson},
    EndpointEntry{"/clipfile.cgi", ClipFile},
};

/// The control of a slot the table holds but the timer does not serve: every call on it fails.
ViewerControl& ControlOf(EndpointContext& context, int id) {
    // One function-local object, made on first use and shared by every ID that has no control.
    static ViewerControl none;
    // There may be fewer controls than table slots; IDs beyond the controls get the shared object.
    if (id < 0 || id >= static_cast<int>(context.controls.size())) return none;
    return context.controls[static_cast<std::size_t>(id)];
}

}  // namespace

bool RunEndpoint(EndpointContext& context, const std::string& requestPath, const server::http::QueryFields& fields,
                 const ViewerRequest& viewer, std::string& response) {
    for (const EndpointEntry& entry : kEndpoints) {
        // The comparison is exact, so "/NextFrame.cgi" or a path with a trailing slash matches
        // nothing.
        if (entry.path != requestPath) continue;
        // The ID is checked only once a path matches; it must lie in 0..kViewerSlotCount-1 to
        // index the viewer table.
        if (viewer.ID < 0 || viewer.ID >= kViewerSlotCount) return false;
        EndpointRequest request{context, fields, viewer, context.state.ViewerTable[static_cast<std::size_t>(viewer.ID)],
                                ControlOf(context, viewer.ID)};
        // Whatever the endpoint returns, even an empty text, counts as handled.
        response = entry.run(request);
        return true;
    }
    return false;
}

}  // namespace app
