#pragma once

#include <optional>
#include <string_view>

namespace app {

/// The Basic credentials check. `requestText` is the request as received and `authorization` the value of
/// its "Authorization" header, if it has one. They pass when the request text contains "Authorization:" in
/// any letter case (header names have none), the header is there, and the scrambled form of the text after
/// the first ":" of the decoded credentials (the whole text when there is no ":") equals `storedPassword`.
/// The user name is ignored.
bool CredentialsMatch(std::string_view requestText, std::optional<std::string_view> authorization,
                      std::string_view storedPassword);

}  // namespace app
