/*
 * Turns colour values into QColors. BrowserLinkColour reads the browser's "Anchor Color" text and
 * parses it with ParseAnchorColour, falling back to pure blue when the setting is missing, is not
 * text, or does not parse. ColourOfStored decodes a form's stored colour, either literal bytes or
 * a system colour looked up in a palette.
 */
#include "server/app/hyperlink/link_colours.h"

#include <string>
#include <vector>

#include "platform/settings/setting_reader.h"
#include "server/app/fields/numeric_value.h"

namespace app {

namespace {

constexpr std::string_view kBrowserSettingsKey = "Software\\Microsoft\\Internet Explorer\\Settings\\";
constexpr std::string_view kAnchorColourName = "Anchor Color";
constexpr std::uint32_t kSystemColourBit = 0x80000000u;

}  // namespace

std::optional<QColor> ParseAnchorColour(std::string_view text) {
    std::vector<std::string_view> parts;
    // Each comma ends one part, so "10,20," gives three parts with an empty last one, and parts
    // after the third are ignored.
    for (std::size_t start = 0;;) {
        const std::size_t comma = text.find(',', start);
        parts.push_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    if (parts.size() < 3) return std::nullopt;
    int channels[3] = {};
    for (int i = 0; i < 3; ++i) {
        // An empty or non-numeric part reads as 0. As examples, "300" keeps 300 & 0xFF = 44, "-1"
        // gives 255, and "40000" exceeds 16 bits and yields nothing.
        const auto value = NumericValue16(parts[static_cast<std::size_t>(i)]);
        if (!value) return std::nullopt;
        channels[i] = *value & 0xFF;
    }
    return QColor(channels[0], channels[1], channels[2]);
}

QColor BrowserLinkColour() {
    const auto stored = platform::settings::ReadSetting(platform::settings::SettingRoot::CurrentUser,
                                                        kBrowserSettingsKey, kAnchorColourName);
    if (const auto* text = std::get_if<std::string>(&stored))
        if (const auto colour = ParseAnchorColour(*text)) return *colour;
    return kDefaultLinkColour;
}

QColor ColourOfStored(std::uint32_t stored, const QPalette& palette) {
    // The low byte is red, so 0x00FF8000 gives red 0, green 0x80 and blue 0xFF.
    if ((stored & kSystemColourBit) == 0)
        return QColor(static_cast<int>(stored & 0xFF), static_cast<int>((stored >> 8) & 0xFF),
                      static_cast<int>((stored >> 16) & 0xFF));
    // Only the low byte selects the system colour: 0x8000000F gives 15, the button face. Unlisted
    // indexes fall back to the Window colour.
    switch (stored & 0xFF) {
        case 5: return palette.color(QPalette::Base);         // window background
        case 8: return palette.color(QPalette::Text);         // window text
        case 15: return palette.color(QPalette::Button);      // button face
        case 18: return palette.color(QPalette::ButtonText);  // button text
        default: return palette.color(QPalette::Window);
    }
}

}  // namespace app
