#include "server/app/auth/credentials.h"

#include <algorithm>

#include "server/app/auth/base64.h"
#include "server/app/auth/password.h"

namespace app {

namespace {

// The text after the first `separator`, or the whole text when there is none.
std::string_view After(std::string_view text, char separator) {
    const auto at = text.find(separator);
    return at == std::string_view::npos ? text : text.substr(at + 1);
}

// True when `text` holds `part`, ASCII letters compared without regard to case.
bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return std::search(text.begin(), text.end(), part.begin(), part.end(),
                       [&](char a, char b) { return lower(a) == lower(b); }) != text.end();
}

}  // namespace

bool CredentialsMatch(std::string_view requestText, std::optional<std::string_view> authorization,
                      std::string_view storedPassword) {
    // Header names are not case-sensitive.
    if (!ContainsIgnoringCase(requestText, "Authorization:")) return false;
    if (!authorization) return false;
    const std::string decoded = frombase64(After(*authorization, ' '));
    return ScramblePassword(After(decoded, ':')) == storedPassword;
}

}  // namespace app
