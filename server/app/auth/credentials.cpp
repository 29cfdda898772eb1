#include "server/app/auth/credentials.h"

#include "server/app/auth/base64.h"
#include "server/app/auth/password.h"

namespace app {

namespace {

// The text after the first `separator`, or the whole text when there is none.
std::string_view After(std::string_view text, char separator) {
    const auto at = text.find(separator);
    return at == std::string_view::npos ? text : text.substr(at + 1);
}

}  // namespace

bool CredentialsMatch(std::string_view requestText, std::optional<std::string_view> authorization,
                      std::string_view storedPassword) {
    if (requestText.find("Authorization:") == std::string_view::npos) return false;
    if (!authorization) return false;
    const std::string decoded = frombase64(After(*authorization, ' '));
    return ScramblePassword(After(decoded, ':')) == storedPassword;
}

}  // namespace app
