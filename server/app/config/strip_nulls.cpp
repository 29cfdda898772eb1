/*
 * Cuts a text at its first NUL character, in place, and returns a copy.
 */
#include "server/app/config/strip_nulls.h"

namespace app {

std::string StripNulls(std::string& OriginalStr) {
    if (auto nul = OriginalStr.find('\0'); nul != std::string::npos) OriginalStr.resize(nul);
    return OriginalStr;
}

}  // namespace app
