// demohistory [--day YYYY-MM-DD] HISTORY_DIR
//
// Writes a camera-like day of JPEG stills into HISTORY_DIR/yymmdd/: today up to now, or the whole of the
// given day. Existing stills of the same names are replaced.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock/clock.h"
#include "tools/demohistory/day_plan.h"
#include "tools/demohistory/scene.h"
#include "tools/demohistory/still_files.h"

namespace {

// The JPEG quality passed to EncodeJpeg for every still.
constexpr int kStillQuality = 80;
constexpr const char* kUsage = "usage: demohistory [--day YYYY-MM-DD] HISTORY_DIR";

// `day` stays empty when --day is not given, and main then uses today.
struct Arguments {
    std::string historyDir;
    std::optional<demohistory::Day> day;
};

std::optional<demohistory::Day> ParseDay(const std::string& text) {
    demohistory::Day day;
    char end = 0;
    // The trailing %c is filled only when something follows the day. Then sscanf returns 4 and the
    // text is rejected, so only exact YYYY-MM-DD text passes.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &day.year, &day.month, &day.day, &end) != 3) return std::nullopt;
    // Each field is checked only against its own range; the day may be up to 31 in any month.
    if (day.month < 1 || day.month > 12 || day.day < 1 || day.day > 31 || day.year < 1970) return std::nullopt;
    return day;
}

// --day must be followed by a value. Only the first word not starting with "--" becomes the
// folder. A second folder, an unknown flag or a trailing --day makes the parse fail.
std::optional<Arguments> ParseArguments(const std::vector<std::string>& words) {
    Arguments arguments;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (words[i] == "--day" && i + 1 < words.size()) {
            arguments.day = ParseDay(words[++i]);
            if (!arguments.day) return std::nullopt;
        } else if (arguments.historyDir.empty() && !words[i].starts_with("--")) {
            arguments.historyDir = words[i];
        } else {
            return std::nullopt;
        }
    }
    if (arguments.historyDir.empty()) return std::nullopt;
    return arguments;
}

bool WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    // Truncating replaces an existing still of the same name completely, with no leftover tail.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

// Exits with 2 on bad arguments and 1 when the folder or a still cannot be written.
int main(int argc, char** argv) {
    const auto arguments = ParseArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (!arguments) {
        std::cerr << kUsage << std::endl;
        return 2;
    }

    const auto today = platform::clock::TodayLocal();
    const demohistory::Day todayDay{today.year, today.month, today.day};
    const demohistory::Day day = arguments->day.value_or(todayDay);
    const bool isToday = day.year == todayDay.year && day.month == todayDay.month && day.day == todayDay.day;
    const auto now = platform::clock::NowLocal();
    // For today, the plan stops at the current time of day: 13:05:20 gives 47120. Any other day
    // runs to 86399.
    const int lastSecond = isToday ? now.hour * 3600 + now.minute * 60 + now.second : 86399;

    const std::filesystem::path folder = std::filesystem::path(arguments->historyDir) / demohistory::DayFolderName(day);
    std::error_code error;
    // The error_code form reports failure instead of throwing.
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::cerr << "demohistory: cannot create " << folder.string() << ": " << error.message() << std::endl;
        return 1;
    }

    const auto stills = demohistory::PlanDay(lastSecond);
    // The loop stops at the first still that cannot be encoded or written, and stills already
    // written stay in place.
    for (const auto& time : stills) {
        const auto jpeg = demohistory::EncodeJpeg(demohistory::DrawStill(day, time), kStillQuality);
        const auto path = folder / demohistory::StillFileName(day, time);
        if (!jpeg || !WriteFile(path, *jpeg)) {
            std::cerr << "demohistory: cannot write " << path.string() << std::endl;
            return 1;
        }
    }
    std::cout << "demohistory: " << stills.size() << " stills in " << folder.string() << std::endl;
    return 0;
}
