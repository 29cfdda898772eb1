#pragma once

#include <QColor>
#include <QPalette>

#include <cstdint>
#include <optional>
#include <string_view>

namespace app {

/// The colour of a link when the browser names none: pure blue.
inline const QColor kDefaultLinkColour(0, 0, 255);

/// A browser's "Anchor Color" text, "red,green,blue": the colour of its first three parts, each the leading
/// number rounded to a whole number and kept to its low eight bits. Nothing when there are fewer than three
/// parts or a part does not fit 16 bits.
std::optional<QColor> ParseAnchorColour(std::string_view text);

/// The link colour the browser's settings name (registry stand-in), or the default.
QColor BrowserLinkColour();

/// The stored colour value of a form: 0x00BBGGRR, or with the top bit set a system colour by index
/// (15 is the face of buttons), taken from `palette`.
QColor ColourOfStored(std::uint32_t stored, const QPalette& palette);

/// The system colour of button faces, the default background of a form's controls.
inline constexpr std::uint32_t kButtonFaceColour = 0x8000000F;

}  // namespace app
