/*
 * Reads the system locale through Qt. It turns the locale's short date format into a day, month
 * and year order, writes dates in that format, and splits the current local time into a date and
 * whole seconds since midnight. Text from Qt is converted to Latin-1 bytes.
 */
#include "platform/locale/locale.h"

#include <QDateTime>
#include <QLocale>

namespace platform::locale {

DateOrder DateOrderOfFormat(std::string_view format) {
    const auto day = format.find('d');
    const auto month = format.find('M');
    const auto year = format.find('y');
    if (day == std::string_view::npos || month == std::string_view::npos || year == std::string_view::npos) {
        return DateOrder::MonthDayYear;
    }
    // For "dd.MM.yyyy" the day (0) comes before the month (3), which gives DayMonthYear;
    // "yyyy-MM-dd" has the year first.
    if (year < day && year < month) return DateOrder::YearMonthDay;
    if (day < month) return DateOrder::DayMonthYear;
    return DateOrder::MonthDayYear;
}

DateOrder UserDateOrder() {
    const QByteArray format = QLocale::system().dateFormat(QLocale::ShortFormat).toLatin1();
    return DateOrderOfFormat(std::string_view(format.constData(), static_cast<std::size_t>(format.size())));
}

std::string FormatShortDate(int year, int month, int day) {
    return QLocale::system().toString(QDate(year, month, day), QLocale::ShortFormat).toLatin1().toStdString();
}

LocalDateTime LocalNow() {
    const QDateTime now = QDateTime::currentDateTime();
    const QDate date = now.date();
    return {date.year(), date.month(), date.day(), now.time().msecsSinceStartOfDay() / 1000};
}

}  // namespace platform::locale
