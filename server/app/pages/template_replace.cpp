/*
 * Plain-text placeholder substitution for the page templates, matched byte for byte with no
 * escaping of the replacement.
 */
#include "server/app/pages/template_replace.h"

namespace app {

bool ReplaceFirst(std::string& text, std::string_view variable, std::string_view replacement) {
    const auto at = text.find(variable);
    if (at == std::string::npos) return false;
    text.replace(at, variable.size(), replacement);
    return true;
}

void ReplaceAll(std::string& text, std::string_view variable, std::string_view replacement) {
    if (variable.empty()) return;
    // Resuming the search after the inserted text stops a replacement that contains the variable
    // from matching again and looping forever.
    for (auto at = text.find(variable); at != std::string::npos; at = text.find(variable, at + replacement.size())) {
        text.replace(at, variable.size(), replacement);
    }
}

}  // namespace app
