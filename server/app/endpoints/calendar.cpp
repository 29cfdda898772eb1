/*
 * Answers the calendar endpoint. Field reads an optional numeric field, a RecordedDays built on
 * the history folder supplies the month's days and the neighbours of a day, and DateJson writes a
 * found day quoted or null.
 */
#include "server/app/endpoints/calendar.h"

#include "server/app/endpoints/recorded_days.h"
#include "server/app/fields/numeric_value.h"
#include "server/app/pages/responses.h"

namespace app {

namespace {

// An absent field or one that is not a number gives nothing, so the caller falls back to the
// viewer's day: "month=abc" uses the current month.
std::optional<int> Field(const EndpointRequest& request, std::string_view name) {
    const auto text = FieldText(request.fields, name);
    if (!text) return std::nullopt;
    const auto value = NumericValue32(*text);
    if (!value) return std::nullopt;
    return static_cast<int>(*value);
}

std::string DateJson(const std::optional<CalendarDate>& date) {
    return date ? "\"" + IsoDate(*date) + "\"" : "null";
}

}  // namespace

std::string Calendar(EndpointRequest& request) {
    const CalendarDate current = DateOfDayNumber(request.slot.CurDate);
    const int year = Field(request, "year").value_or(current.year);
    const int month = Field(request, "month").value_or(current.month);
    const auto day = Field(request, "day");

    std::string historyDir = request.context.state.Config.HistoryDir;
    // The configured folder is the fallback; the control's own folder replaces it only when that
    // call succeeds.
    RunStep([&] { historyDir = request.control.HistoryDir(); });
    const RecordedDays recorded(historyDir);

    std::string json = "{\"year\":" + std::to_string(year) + ",\"month\":" + std::to_string(month) + ",\"days\":[";
    // A month outside 1..12 is still echoed back with its year, but lists no days.
    if (month >= 1 && month <= 12) {
        const char* comma = "";
        for (const int d : recorded.DaysOf(year, month)) {
            json += comma + std::to_string(d);
            comma = ",";
        }
    }
    json += "]";
    std::optional<CalendarDate> previous, next;
    // The neighbours are looked up only when "day" is given; without it both stay null.
    if (day) {
        const CalendarDate date{year, month, *day};
        previous = recorded.Before(date);
        next = recorded.After(date);
    }
    json += ",\"previous\":" + DateJson(previous) + ",\"next\":" + DateJson(next) + "}";
    return JsonResponse(json);
}

}  // namespace app
