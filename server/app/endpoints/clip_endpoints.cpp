/*
 * Serves a viewer's clip export. ExportClip gathers the stills of a stretch of the viewer's day
 * and hands them, with a per-slot output file, to the shared ClipExports; ClipStatusJson reports
 * that job and ClipFile sends its finished file. All three key the job by the viewer's ID, and
 * each answers as if nothing had been exported when the context has no ClipExports.
 */
#include "server/app/endpoints/clip_endpoints.h"

#include <algorithm>
#include <cstdlib>

#include "platform/files/directory_search.h"
#include "server/app/endpoints/recorded_days.h"
#include "server/app/endpoints/still_time.h"
#include "server/app/fields/numeric_value.h"
#include "server/app/pages/json_text.h"
#include "server/app/pages/responses.h"
#include "server/http/bodies/read_file_bytes.h"

namespace app {

namespace {

int SecondField(const EndpointRequest& request, std::string_view name, int fallback) {
    const auto text = FieldText(request.fields, name);
    if (!text) return fallback;
    // Keeps the second within the day: "from=-5" gives 0 and "to=90000" gives 86399; a field that
    // is not a number takes `fallback`.
    return std::clamp<int>(NumericValue32(*text).value_or(fallback), 0, 86399);
}

/// The stills of the viewer's day filed from second `from` to second `to`, in time order, as full paths.
std::vector<std::string> StillsOfStretch(EndpointRequest& request, int from, int to) {
    std::string historyDir = request.context.state.Config.HistoryDir;
    // The configured folder stands unless the control reports its own.
    RunStep([&] { historyDir = request.control.HistoryDir(); });
    // The folder and the day's name are joined directly below, so the separator is added here when
    // it is missing.
    if (!historyDir.empty() && historyDir.back() != '/') historyDir += '/';
    // The day folder in the recorder's short naming, yymmdd, as the control reads it.
    const std::string date = IsoDate(DateOfDayNumber(request.slot.CurDate));
    // For example the day 2003-05-12 gives the folder "030512/" under the history folder.
    const std::string folder = historyDir + date.substr(2, 2) + date.substr(5, 2) + date.substr(8, 2) + "/";
    std::vector<std::pair<int, std::string>> stills;
    for (const std::string& name : platform::files::FindFiles(folder, "*.jpg")) {
        const int second = StillSecondOfDay(name);
        // Both ends of the stretch are inclusive.
        if (second >= from && second <= to) stills.emplace_back(second, name);
    }
    // The pairs sort by second first, and stills of the same second by name.
    std::sort(stills.begin(), stills.end());
    std::vector<std::string> paths;
    for (const auto& still : stills) paths.push_back(folder + still.second);
    return paths;
}

/// The clip's file in the program's private runtime folder.
std::string ClipPath(int slot) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // An unset or empty variable falls back to /tmp; the slot number in the name gives each slot
    // one file, which its next export overwrites.
    const std::string folder = runtime && *runtime ? runtime : "/tmp";
    return folder + "/replayhost-clip-" + std::to_string(slot) + ".mp4";
}

const char* StateName(ClipStatus::State state) {
    switch (state) {
        case ClipStatus::State::Running: return "running";
        case ClipStatus::State::Done: return "done";
        case ClipStatus::State::Failed: return "failed";
        case ClipStatus::State::None: break;
    }
    return "none";
}

}  // namespace

std::string ExportClip(EndpointRequest& request) {
    if (!request.context.clips) return JsonResponse("{\"started\":false,\"frames\":0}");
    const int from = SecondField(request, "from", 0);
    const int to = SecondField(request, "to", 86399);
    // Taking min and max means a stretch given backwards selects the same stills.
    std::vector<std::string> stills = StillsOfStretch(request, std::min(from, to), std::max(from, to));
    const std::size_t frames = stills.size();
    if (frames == 0) return JsonResponse("{\"started\":false,\"frames\":0}");
    // The frame count was taken before the list is moved into Start.
    request.context.clips->Start(request.viewer.ID, std::move(stills), ClipPath(request.viewer.ID));
    return JsonResponse("{\"started\":true,\"frames\":" + std::to_string(frames) + "}");
}

std::string ClipStatusJson(EndpointRequest& request) {
    // Without exports, the default status reads as state "none" with zero counts and an empty
    // error.
    const ClipStatus status = request.context.clips ? request.context.clips->Status(request.viewer.ID) : ClipStatus{};
    return JsonResponse(std::string("{\"state\":\"") + StateName(status.state) +
                        "\",\"framesWritten\":" + std::to_string(status.framesWritten) + ",\"totalFrames\":" +
                        std::to_string(status.totalFrames) + ",\"error\":" + JsonString(status.error) + "}");
}

std::string ClipFile(EndpointRequest& request) {
    const std::string file = request.context.clips ? request.context.clips->FinishedFile(request.viewer.ID) : "";
    std::string bytes;
    // No finished file and a file that cannot be read both give the 404 answer.
    if (file.empty() || !server::http::ReadFileBytes(file, bytes)) {
        return "HTTP/1.0 404 Not Found\r\nContent-Type: application/json\r\n\r\n{\"error\":\"no clip\"}";
    }
    // The headers and the file's raw bytes go out as one text.
    return "HTTP/1.0 200 OK\r\nContent-Type: video/mp4\r\n\r\n" + bytes;
}

}  // namespace app
