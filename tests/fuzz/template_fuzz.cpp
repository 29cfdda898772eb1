// Feeds arbitrary templates, variables and values to the page filling. ReplaceFirst and ReplaceAll are held
// to the standard library's regular-expression replacement of the same literal text; the playback and status
// pages are filled from arbitrary templates with arbitrary values, and a template without a "$" comes back
// as it was.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>
#include <string_view>

#include "server/app/pages/playback_page.h"
#include "server/app/pages/status_page.h"
#include "server/app/pages/template_replace.h"

namespace {

void Require(bool holds) {
    if (!holds) std::abort();
}

// A regular expression matching exactly `literal`: every byte written as a hexadecimal escape.
std::regex LiteralPattern(std::string_view literal) {
    std::string pattern;
    for (char c : literal) {
        char escape[5];
        std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(c));
        pattern += escape;
    }
    return std::regex(pattern);
}

// `literal` as a replacement format: "$" is the only character a format gives a meaning to.
std::string LiteralFormat(std::string_view literal) {
    std::string format;
    for (char c : literal) format += c == '$' ? std::string("$$") : std::string(1, c);
    return format;
}

std::uint32_t Word(const std::uint8_t* bytes) {
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 16) return 0;
    // Sixteen bytes of values and lengths, then the text cut into template, variable and replacement.
    const std::uint32_t first = Word(data), second = Word(data + 4), third = Word(data + 8);
    const std::uint8_t switches = data[12];
    const std::string_view rest(reinterpret_cast<const char*>(data) + 16, size - 16);
    const std::size_t variableLength = data[13] % 8 + 1;
    const std::size_t replacementLength = data[14] % 16;
    const std::string_view variable = rest.substr(0, variableLength);
    const std::string_view replacement = rest.substr(std::min(rest.size(), variableLength), replacementLength);
    const std::string text(rest.substr(std::min(rest.size(), variableLength + replacementLength)));

    if (!variable.empty()) {
        const std::regex pattern = LiteralPattern(variable);
        const std::string format = LiteralFormat(replacement);

        std::string all = text;
        app::ReplaceAll(all, variable, replacement);
        Require(all == std::regex_replace(text, pattern, format));

        std::string once = text;
        const bool found = app::ReplaceFirst(once, variable, replacement);
        Require(found == (text.find(variable) != std::string::npos));
        Require(once == std::regex_replace(text, pattern, format, std::regex_constants::format_first_only));
    }

    app::PlaybackPageValues playback;
    playback.HighQualityAllowed = (switches & 1) != 0;
    playback.LowQualityByDefault = (switches & 2) != 0;
    playback.ID = static_cast<int>(first % 11);
    playback.Key = static_cast<std::int32_t>(second & 0x7FFFFFFF);
    playback.DateOrder = static_cast<platform::locale::DateOrder>((switches >> 2) % 3);
    const std::string page = app::FillPlaybackPage(text, playback);

    app::StatusPageValues status;
    status.SessionsStarted = first;
    status.ImagesServed = second;
    status.RunningMs = third;
    status.LastFeed = (switches & 32) != 0 ? 255 : static_cast<std::int16_t>(data[15]);
    for (std::size_t i = 0; i < status.InUse.size(); ++i) status.InUse[i] = (first >> i & 1) != 0;
    const app::StatusPage statusPage = app::FillStatusPage(text, status);

    if (text.find('$') == std::string::npos) Require(page == text && statusPage.Text == text);
    return 0;
}
