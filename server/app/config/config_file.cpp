/*
 * Writes a Configuration as seven lines ended by CRLF and reads it back. Texts are stored as they
 * are; numbers get a sign column and a trailing space. Parsing accepts LF or CRLF, needs at least
 * seven lines, trims blanks around numbers and rejects the whole file when any number fails.
 */
#include "server/app/config/config_file.h"

#include <charconv>
#include <limits>
#include <vector>

namespace app {

namespace {

constexpr int kLineCount = 7;

void PutText(std::string& out, std::string_view value) {
    out += value;
    out += "\r\n";
}

// 4000 is written as " 4000 \r\n" and -1 as "-1 \r\n", so numbers line up by sign.
void PutNumber(std::string& out, long value) {
    if (value >= 0) out += ' ';
    out += std::to_string(value);
    out += " \r\n";
}

// Lines of the file; a terminator at the very end does not open another line.
std::vector<std::string_view> SplitLines(std::string_view text) {
    // "a\r\nb\n" gives "a" and "b"; "a\n\nb" keeps the empty middle line.
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

template <typename Int>
std::optional<Int> ParseNumber(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return std::nullopt;
    // Trims spaces and tabs at both ends, and the trailing space PutNumber writes.
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    // from_chars takes no "+", so one is removed first.
    if (text.front() == '+') text.remove_prefix(1);
    Int value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Trailing characters or an out-of-range value fail: 40000 does not fit an int16 field.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::string FormatConfigFile(const Configuration& config) {
    std::string out;
    PutText(out, config.HistoryDir);
    PutNumber(out, config.DefaultFeed);
    PutNumber(out, config.Port);
    PutNumber(out, config.MaxConnections);
    PutText(out, config.FeedDir);
    PutNumber(out, PackOptionFlags(config));
    PutText(out, config.Password);
    return out;
}

std::optional<Configuration> ParseConfigFile(std::string_view text) {
    const auto lines = SplitLines(text);
    // Lines after the seventh are ignored.
    if (lines.size() < kLineCount) return std::nullopt;

    const auto defaultFeed = ParseNumber<std::int16_t>(lines[1]);
    const auto port = ParseNumber<std::int32_t>(lines[2]);
    const auto maxConnections = ParseNumber<std::int16_t>(lines[3]);
    const auto optionFlags = ParseNumber<std::int16_t>(lines[5]);
    if (!defaultFeed || !port || !maxConnections || !optionFlags) return std::nullopt;

    Configuration config;
    // Text lines are taken as they are, empty ones included.
    config.HistoryDir = lines[0];
    config.DefaultFeed = *defaultFeed;
    config.Port = *port;
    // The viewer table has ten slots; a larger count, possible only by editing the file, would run past it.
    config.MaxConnections = std::min(*maxConnections, kMostConnections);
    config.FeedDir = lines[4];
    // The flag bits from the sixth line set the option fields.
    UnpackOptionFlags(*optionFlags, config);
    config.Password = lines[6];
    return config;
}

}  // namespace app
