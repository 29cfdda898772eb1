#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace replaypane::testing_support {

/// Writes a real, tiny JPEG still (encoded with libjpeg-turbo) for each name into folder, creating it.
void WriteStills(const std::filesystem::path& folder, const std::vector<std::string>& names);

/// The control's day number of a calendar date: 1 January 1970 is day 1.
int DayNumber(int year, unsigned month, unsigned day);

}  // namespace replaypane::testing_support
