/*
 * Builds the Image Information page and the zoom answer for the viewer's current frame. Info reads
 * the control's minute, day and frame name, then picks one of three bodies: the not-available
 * text, the frame's details, or the placeholder text. FrameInformation adds a zoom image tag when
 * zoom is allowed. That tag points back at "/zoom.cgi" with the viewer's identifiers. Zoom returns
 * the recorded still's bytes unchanged, and drops them when the file lacks a JPEG end marker.
 */
#include "server/app/endpoints/info_zoom.h"

#include <cstdint>

#include "platform/locale/locale.h"
#include "server/app/fields/day_number.h"
#include "server/app/fields/numeric_value.h"
#include "server/app/pages/responses.h"
#include "server/http/bodies/read_file_bytes.h"

namespace app {

namespace {

constexpr std::string_view kPageTitle = "<img src=\"/webtitle.gif\" alt=\"Vistrel Web Playback\"><hr>";

/// A fixed-point value in decimal: the whole part, then the fraction without trailing zeros.
std::string FixedPointText(Fixed4 value) {
    const bool negative = value < 0;
    // The magnitude is taken as unsigned, so negating even the most negative value cannot
    // overflow.
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string text = negative ? "-" : "";
    text += std::to_string(magnitude / kFixed4Scale);
    std::uint64_t fraction = magnitude % kFixed4Scale;
    if (fraction == 0) return text;
    // Adding the scale and then dropping its first digit keeps the fraction's leading zeros, so a
    // small fraction keeps its place after the point.
    std::string digits = std::to_string(fraction + kFixed4Scale).substr(1);
    // The fraction is nonzero here, so a non-zero digit exists and the search never returns npos.
    digits.erase(digits.find_last_not_of('0') + 1);
    return text + "." + digits;
}

/// "H:MM" of a minute of the day.
std::string ClockTime(std::int16_t minute) {
    // The hour is not padded: minute 605 gives "10:05".
    const int minutes = minute % 60;
    return std::to_string(minute / 60) + ":" + (minutes < 10 ? "0" : "") + std::to_string(minutes);
}

/// The user's short date of a day number (31 December 1969 plus that many days).
std::string ShortDate(std::int16_t dayNumber) {
    const CalendarDate date = DateOfDayNumber(dayNumber);
    return platform::locale::FormatShortDate(date.year, date.month, date.day);
}

/// The zoom picture's tag, repeating the viewer's identifiers; empty when the request's uniq is no number.
std::string ZoomImageTag(const EndpointRequest& request) {
    const auto uniq = FieldText(request.fields, "uniq");
    // The uniq field must be present, hold a number and convert to a fixed-point value; if any of
    // these fails, no tag is added.
    if (!uniq || !HoldsNumber(*uniq)) return {};
    const auto value = NumericValueFixed4(*uniq);
    if (!value) return {};
    // The tag carries the slot index, key and uniq, so the zoom request names this same viewer.
    return "<img src=\"/zoom.cgi?ID=" + std::to_string(request.slot.SlotIndex) +
           "&Key=" + std::to_string(request.slot.Key) + "&uniq=" + FixedPointText(*value) +
           "\" align=\"right\" alt=\"Frame Image\" width=\"144\">\r\n";
}

bool EndsWithJpegEndMarker(std::string_view bytes) {
    // FF D9 is the JPEG end-of-image marker; a still still being written lacks it at the end.
    return bytes.ends_with(std::string_view("\xFF\xD9", 2));
}

std::string FrameInformation(const EndpointRequest& request, std::int16_t minute, std::int16_t dayNumber,
                             const std::string& frame) {
    std::string historyDir;
    // historyDir stays empty unless the step sets it; the location then shows only the frame name.
    RunStep([&] { historyDir = request.control.HistoryDir(); });
    std::string text;
    if (request.context.state.Config.ZoomAllowed()) text += ZoomImageTag(request);
    text += "<font face=\"arial\" size=\"4\" color=\"#000000\"><b>Image Information</b></font><br><br>\r\n";
    text += "<font face=\"arial\" size=\"2\" color=\"#000000\">\r\n";
    text += "Time: " + ClockTime(minute) + "<br>\r\n";
    text += "Date: " + ShortDate(dayNumber) + "<br><br><br>\r\n";
    text += "Location: <br>" + historyDir + frame + "<br>\r\n";
    text += "</font>\r\n";
    return text;
}

}  // namespace

std::string Info(EndpointRequest& request) {
    std::int16_t minute = 0;
    std::int16_t dayNumber = 0;
    std::string frame;
    // Unless their steps set them, minute and dayNumber stay 0 and frame stays empty.
    RunStep([&] { minute = request.control.Time(); });
    RunStep([&] { dayNumber = request.control.Date(); });
    RunStep([&] { frame = request.control.GetOtherFrame(0); });

    std::string page = "<HTML><HEAD><TITLE>Image Information</TITLE></HEAD><BODY BGCOLOR=\"#FFFFFF\">\r\n";
    page += kPageTitle;
    if (!request.context.state.Config.InfoAllowed()) {
        page +=
            "<font face=\"arial\" size=\"3\" color=\"#000000\"><b>Image information is not available on this "
            "web playback server.</b></font>\r\n";
    } else if (!frame.empty() && !request.slot.AtEnd && !request.slot.AtStart) {
        // Details appear only for a real frame: an empty name or a run-off end means the page is
        // showing a placeholder.
        page += FrameInformation(request, minute, dayNumber, frame);
    } else {
        page +=
            "<font face=\"arial\" size=\"3\" color=\"#000000\"><b>This is a placeholder image, and contains no "
            "information.</b></font>\r\n";
    }
    page += "</body></html>\r\n";
    return HtmlPageResponse(page);
}

std::string Zoom(EndpointRequest& request) {
    const ServerState& state = request.context.state;
    std::string frame;
    RunStep([&] { frame = request.control.GetOtherFrame(0); });
    // With no current frame, the no-more placeholder from the application folder is read instead.
    std::string file = state.AppPath + std::string(kNoMorePicture);
    if (!frame.empty()) RunStep([&] { file = request.control.HistoryDir() + frame; });
    // The forbidden answer carries its own status line and an HTML body instead of a Frame
    // response.
    if (!state.Config.ZoomAllowed()) {
        return "HTTP/1.0 403 Forbidden\r\nContent-Type: text/html\r\n\r\n"
               "<HTML><HEAD><TITLE>Vistrel Web Playback</TITLE></HEAD><BODY BGCOLOR=\"#FFFFFF\">\r\n" +
               std::string(kPageTitle) +
               "<font face=\"arial\" size=\"3\" color=\"#000000\"><b>Image zoom is forbidden on this web playback "
               "server.</b></font>\r\n</body></html>\r\n";
    }
    // The placeholder (empty frame) is sent as read; only a recorded still must end with the
    // marker.
    std::string body;
    // A still the recorder is still writing has no end marker yet: it is as unreadable as a missing one.
    if (server::http::ReadFileBytes(file, body) && !frame.empty() && !EndsWithJpegEndMarker(body)) body.clear();
    return FrameResponse(body);
}

}  // namespace app
