#pragma once

#include <string>
#include <string_view>

namespace app {

/// The second of the day a frame path's still was filed at, read from its name the way the control reads it
/// in the recorder's short naming style: hours, minutes and seconds as two digits each from the seventh
/// character on; a number that cannot be read, and every one after it, counts as 0.
int StillSecondOfDay(std::string_view framePath);

/// The still's file name: the frame path without its day folder.
std::string_view StillFileName(std::string_view framePath);

/// "HH:MM:SS" of a second of the day.
std::string ClockText(int secondOfDay);

}  // namespace app
