/*
 * Builds the playback page from its template by replacing each placeholder with text taken from
 * the values. The quality list comes from two flags, and the date pattern and date inputs come
 * from the locale's date order. Substitution runs in a fixed sequence over the whole text, so a
 * later step would also match a placeholder inserted by an earlier one.
 */
#include "server/app/pages/playback_page.h"

#include "server/app/pages/template_replace.h"

namespace app {

namespace {

using platform::locale::DateOrder;

constexpr std::string_view kMonthInput = "<input type=\"text\" value=\"01\" name=\"datemonth\" size=\"1\">/";
constexpr std::string_view kDayInput = "<input type=\"text\" value=\"01\" name=\"dateday\" size=\"1\">/";
constexpr std::string_view kYearInput = "<input type=\"text\" value=\"1970\" name=\"dateyear\" size=\"2\">";

std::string JoinLines(std::string_view first, std::string_view second, std::string_view third) {
    std::string joined(first);
    joined += "\r\n";
    joined += second;
    joined += "\r\n";
    joined += third;
    return joined;
}

}  // namespace

std::string QualityOptions(bool highQualityAllowed, bool lowQualityByDefault) {
    // Without high quality only the low-quality entry is offered, so the low-quality-by-default
    // flag has no effect.
    if (!highQualityAllowed) return "<Option selected>Low Quality";
    if (lowQualityByDefault) return "<Option>High Quality<Option selected>Low Quality";
    return "<Option selected>High Quality<Option>Low Quality";
}

std::string DatePattern(DateOrder order) {
    switch (order) {
        case DateOrder::DayMonthYear: return "DD/MM/YY";
        case DateOrder::YearMonthDay: return "YY/MM/DD";
        // MonthDayYear falls through to the shared return below, which also serves any value the
        // switch does not name.
        case DateOrder::MonthDayYear: break;
    }
    return "MM/DD/YY";
}

std::string DateInputs(DateOrder order) {
    switch (order) {
        // Day-month-year puts the day input first, then the month, then the year; each line is
        // written exactly as its constant, so the inputs' own slashes stay where they are.
        case DateOrder::DayMonthYear: return JoinLines(kDayInput, kMonthInput, kYearInput);
        case DateOrder::YearMonthDay: return JoinLines(kYearInput, kMonthInput, kDayInput);
        case DateOrder::MonthDayYear: break;
    }
    return JoinLines(kMonthInput, kDayInput, kYearInput);
}

std::string FillPlaybackPage(std::string text, const PlaybackPageValues& values) {
    ReplaceFirst(text, "$Quality", QualityOptions(values.HighQualityAllowed, values.LowQualityByDefault));
    ReplaceAll(text, "$FEED", "Kestle");
    // ID and Key each fill only their first occurrence, while the feed name and date texts replace
    // every occurrence.
    ReplaceFirst(text, "$ID", std::to_string(values.ID));
    ReplaceFirst(text, "$KEY", std::to_string(values.Key));
    ReplaceAll(text, "$DATEFORM", DatePattern(values.DateOrder));
    ReplaceAll(text, "$DATEBLOCK", DateInputs(values.DateOrder));
    return text;
}

}  // namespace app
