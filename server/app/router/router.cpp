#include "server/app/router/router.h"

#include <string_view>

#include "server/app/auth/credentials.h"
#include "server/app/endpoints/endpoint_stage.h"
#include "server/app/fields/day_number.h"
#include "server/app/pages/frame_cache_status.h"
#include "server/app/pages/page_filling.h"
#include "server/app/pages/responses.h"
#include "server/app/router/request_paths.h"
#include "server/app/state/viewer_creation.h"
#include "server/app/viewers/places.h"
#include "server/app/viewers/viewer_check.h"
#include "server/http/bodies/read_file_bytes.h"
#include "server/http/request/field_exists.h"
#include "server/http/request/request_parsing.h"

namespace app {

namespace {

using server::http::FieldExists;

struct ParsedRequest {
    std::string RequestPath;
    server::http::QueryFields QueryFields;
    server::http::RequestHeaders RequestHeaders;
};

// The URI is the request line's second word; the method is not looked at.
ParsedRequest Parse(const std::string& data) {
    ParsedRequest request;
    request.RequestHeaders = server::http::ParseHeaders(data);
    const auto& requestLine = std::get<server::http::RequestLine>(request.RequestHeaders.Item(""));
    const auto uri = server::http::SplitUri(requestLine.size() > 1 ? requestLine[1] : std::string());
    request.RequestPath = uri.path;
    request.QueryFields = server::http::ParseFields(uri.query);
    return request;
}

std::optional<std::string_view> AuthorizationHeader(const server::http::RequestHeaders& headers) {
    if (!FieldExists(headers, "Authorization")) return std::nullopt;
    const auto* value = std::get_if<std::string>(&headers.Item("Authorization"));
    if (!value) return std::nullopt;
    return *value;
}

// A file of the program's folder, whole; an unreadable file is the empty text.
std::string AppFile(const ServerState& state, std::string_view name) {
    std::string bytes;
    server::http::ReadFileBytes(state.AppPath + std::string(name), bytes);
    return bytes;
}

std::string NotFoundPage(const ServerState& state, std::string_view requestPath) {
    return NotFoundResponse(AppFile(state, "notfound.html"), requestPath);
}

// Points a new viewer's control at today's stills, in the order the control expects, and reads back the day
// it selected. Without a control the viewer still gets its page; its endpoints then fail step by step.
std::int16_t PointControlAtToday(ViewerControl& control, const std::string& historyDir, std::int16_t today) {
    if (!control.Attached()) return today;
    control.SetHistoryDir(historyDir);
    control.SetDate(today);
    control.SeekFrame(0, 0);
    control.SetUpdateOnSeek(false);
    control.SetKestleStyle(true);
    return control.Date();
}

// A playback page opens a new viewer: the page filled with its ID and Key, or the busy page.
std::string PlaybackPage(EndpointContext& context, const RequestMoment& moment, const std::string& requestPath) {
    ServerState& state = context.state;
    const auto& now = moment.now;
    const std::int16_t today = DateToDayNumber(static_cast<std::int16_t>(now.day), static_cast<std::int16_t>(now.month),
                                               static_cast<std::int16_t>(now.year))
                                   .value_or(-1);  // -1 asks the control for today itself
    const auto viewer = CreateViewer(state, moment.tick, SecureViewerKey, [&](int slot) {
        return PointControlAtToday(context.controls[static_cast<std::size_t>(slot)], state.Config.HistoryDir, today);
    });
    if (!viewer) return HtmlPageResponse(AppFile(state, "/busy.html"));
    return HtmlPageResponse(FillPlaybackPageFor(state, AppFile(state, requestPath), *viewer, moment.dateOrder));
}

// From here a failing step of an endpoint is skipped inside the endpoint; the stage itself only picks one.
std::string EndpointStage(EndpointContext& context, const RequestMoment& moment, const ParsedRequest& request) {
    const std::string& path = request.RequestPath;
    if (IsEndpointPath(path)) {
        const auto viewer = CheckViewer(context.state.ViewerTable, path, request.QueryFields, moment.tick);
        if (!viewer) return StaticImageResponse(AppFile(context.state, InvalidViewerPicture(path)));

        std::string response;
        if (RunEndpoint(context, path, request.QueryFields, *viewer, response)) return response;
    }
    return NotFoundPage(context.state, path);
}

}  // namespace

std::string Server_ProcessRequest(EndpointContext& context, const RequestMoment& moment, const std::string& data) {
    ServerState& state = context.state;

    // Intake.
    state.LastRequestTick = moment.tick;
    ParsedRequest request = Parse(data);
    std::string& path = request.RequestPath;

    // Credentials, checked for every request whether or not a password is required.
    const bool Authorized = CredentialsMatch(data, AuthorizationHeader(request.RequestHeaders), state.Config.Password);

    // A path that could reach outside the program's folder is never joined to it.
    if (ClimbsOutOfAppPath(path)) return NotFoundPage(state, path);

    // Page stage, in this order.
    if (IsPublicImagePath(path)) return StaticImageResponse(AppFile(state, path));
    if (state.Config.NeedPass && !Authorized) return AuthenticationRequiredResponse(AppFile(state, "/noauth.html"));
    if (path == "/stats.html") {
        const server::http::FrameCacheFigures cache = context.frameCache.Figures();
        return HtmlPageResponse(
            WithFrameCacheStatus(FillStatusPageFor(state, AppFile(state, "stats.html"), moment.tick),
                                 {cache.hits, cache.misses, cache.bytesHeld, cache.limitBytes}));
    }
    if (path == "/places.json") {
        return JsonResponse(PlacesJson(state.ViewerTable, state.Config.MaxConnections, moment.tick));
    }
    if (path == "/") path = DefaultPagePath(state.Config.JavaViewerSet());
    if (path == "/VistrelImage.class") return AppletClassResponse(AppFile(state, "VistrelImage.class"));
    if (IsPlaybackPagePath(path)) return PlaybackPage(context, moment, path);

    return EndpointStage(context, moment, request);
}

}  // namespace app
