#pragma once

#include <string>

namespace app {

inline constexpr int kVersionMajor = 1;
inline constexpr int kVersionMinor = 0;
inline constexpr int kBuildNumber = 11;

/// "Version 1.0 Build 11": the version number with one decimal, then the build number.
inline std::string VersionLine() {
    return "Version " + std::to_string(kVersionMajor) + "." + std::to_string(kVersionMinor) + " Build " +
           std::to_string(kBuildNumber);
}

}  // namespace app
