#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "server/app/config/configuration.h"

namespace app {

inline constexpr std::string_view kInvalidPortMessage = "Invalid port number - Must be between 1 and 65535 inclusive";
inline constexpr std::string_view kInvalidMaximumMessage =
    "Invalid Maximum Connections value - Must be between 1 and 10 inclusive";
inline constexpr std::string_view kPasswordMismatchMessage = "Passwords do not match. Please try again";
inline constexpr std::string_view kPortRestartMessage =
    "Changes to the server port setting will take effect when Vistrel Web Playback Server is restarted";

/// The settings an operator proposes, as typed: numbers as their texts, the password in clear.
struct ProposedSettings {
    std::string Port;
    std::string MaxConnections;
    std::string HistoryDir;
    bool NeedPass = false;
    std::string Password;
    std::string ConfirmPassword;
    bool JavaViewer = false;
    bool HQAllow = true;
    bool LQByDef = false;
    bool InfoAllow = true;
    bool ZoomAllow = true;
};

/// What applying proposed settings gives.
struct AppliedSettings {
    Configuration Config;  // the configuration to hold from now on
    std::string Refusal;   // the first check that failed, empty when every value was taken
};

/// Applies `proposed` to `current` with the checks of the settings dialog, in its order. The port and the
/// maximum are the leading numbers of their texts ("8080x" is 8080, no number is 0) rounded half to even; a
/// port outside 1..65535 or a maximum outside 1..10 is refused with nothing changed. Then port, maximum and
/// history folder (given its trailing separator) are taken; a required password whose two texts differ is
/// refused there, those three values staying taken. Otherwise the password is stored scrambled when
/// required (left as it was when not), and the flags are taken in their stored form.
AppliedSettings ApplySettings(const Configuration& current, const ProposedSettings& proposed);

/// The proposal that leaves `current` as it is, the password shown in clear. An empty stored password
/// gives empty boxes rather than the one character with code 1 that unscrambling it yields: nobody could
/// type that back.
ProposedSettings ProposalOf(const Configuration& current);

}  // namespace app
