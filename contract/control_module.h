#pragma once

#include <string>

namespace contract {

/// The playback control module a host registers when the ProgID is not registered yet: beside the host's
/// executable when it is there (a build tree), else in the installed module folder.
std::string ControlModulePath(const std::string& executableFolder);

}  // namespace contract
