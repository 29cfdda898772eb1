#pragma once

#include <cstdint>

#include "platform/files/directory_search.h"

namespace replaypane {

// The state of a staged scan between the host's calls.
struct StillScan {
    platform::files::DirectorySearch search;
    bool inProgress = false;
    int32_t examined = 0;
    bool restartPlayback = false;  // playback was stopped by the scan and resumes at its end
};

}  // namespace replaypane
