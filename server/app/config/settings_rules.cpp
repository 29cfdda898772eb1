/*
 * Turns an operator's typed settings into a stored configuration, and a stored configuration back
 * into the texts and boxes the dialog shows. ApplySettings checks the two number texts through
 * NumberWithin, then writes values into a copy of the current configuration, turning each yes/no
 * into its stored bit through StoredFlag. ProposalOf fills a proposal from a configuration;
 * callers edit that proposal and hand it back to ApplySettings.
 */
#include "server/app/config/settings_rules.h"

#include <cmath>

#include "server/app/auth/password.h"
#include "server/app/config/feed_list.h"
#include "server/app/fields/numeric_value.h"

namespace app {

namespace {

// The leading number rounded half to even, when it lies within `low`..`high`.
std::optional<std::int32_t> NumberWithin(std::string_view text, std::int32_t low, std::int32_t high) {
    const auto number = LeadingNumber(text);
    if (!number) return std::nullopt;
    // For example "1.5" becomes 2, "2.5" also becomes 2, and "0.5" becomes 0, which no range here
    // accepts.
    const double rounded = std::nearbyint(*number);  // the default rounding mode: halves to even
    // The range is checked on the rounded double, before the cast, so the cast only ever sees
    // values in range: a port of "65535.5" rounds to 65536 and is refused.
    if (rounded < low || rounded > high) return std::nullopt;
    return static_cast<std::int32_t>(rounded);
}

// Gives the bit itself or 0, so the stored field never holds anything but that one bit.
std::uint8_t StoredFlag(bool set, OptionBit bit) {
    return set ? bit : 0;
}

}  // namespace

AppliedSettings ApplySettings(const Configuration& current, const ProposedSettings& proposed) {
    // Starting from a copy of `current` means an early refusal returns the old values for every
    // field not yet taken.
    AppliedSettings result{current, {}};
    const auto port = NumberWithin(proposed.Port, 1, 65535);
    if (!port) {
        result.Refusal = kInvalidPortMessage;
        return result;
    }
    const auto maximum = NumberWithin(proposed.MaxConnections, 1, kMostConnections);
    if (!maximum) {
        result.Refusal = kInvalidMaximumMessage;
        return result;
    }
    Configuration& config = result.Config;
    config.Port = *port;
    config.MaxConnections = static_cast<std::int16_t>(*maximum);
    config.HistoryDir = WithTrailingSeparator(proposed.HistoryDir);
    if (proposed.NeedPass && proposed.Password != proposed.ConfirmPassword) {
        result.Refusal = kPasswordMismatchMessage;
        return result;
    }
    // When no password is required, the stored scrambled password is left as it was.
    if (proposed.NeedPass) config.Password = ScramblePassword(proposed.Password);
    config.NeedPass = proposed.NeedPass;
    config.JavaViewer = StoredFlag(proposed.JavaViewer, kJavaViewerBit);
    // High quality, information and zoom are stored inverted: their bit marks "not allowed", so a
    // ticked box stores 0.
    config.HQAllow = StoredFlag(!proposed.HQAllow, kHighQualityNotAllowedBit);
    config.LQByDef = StoredFlag(proposed.LQByDef, kLowQualityByDefaultBit);
    config.InfoAllow = StoredFlag(!proposed.InfoAllow, kInfoNotAllowedBit);
    config.ZoomAllow = StoredFlag(!proposed.ZoomAllow, kZoomNotAllowedBit);
    return result;
}

ProposedSettings ProposalOf(const Configuration& current) {
    ProposedSettings proposal;
    proposal.Port = std::to_string(current.Port);
    proposal.MaxConnections = std::to_string(current.MaxConnections);
    proposal.HistoryDir = current.HistoryDir;
    proposal.NeedPass = current.NeedPass;
    proposal.Password = current.Password.empty() ? std::string() : UnscramblePassword(current.Password);
    // The confirmation copies the password, so an unedited proposal never trips the mismatch
    // check.
    proposal.ConfirmPassword = proposal.Password;
    proposal.JavaViewer = current.JavaViewerSet();
    proposal.HQAllow = current.HighQualityAllowed();
    // Low quality is the only choice when high quality is not allowed.
    proposal.LQByDef = current.LowQualityByDefault() || !current.HighQualityAllowed();
    proposal.InfoAllow = current.InfoAllowed();
    proposal.ZoomAllow = current.ZoomAllowed();
    return proposal;
}

}  // namespace app
