#pragma once

// A stretch of camera-like stills for the video benchmark, made from one recorded still: each frame
// carries a little sensor noise and a small bright block that moves, as a camera's stills do, so the
// encoder has real changes to code rather than copies.

#include <string>
#include <vector>

namespace bench {

// Writes `count` JPEGs (quality 85, 4:2:0, like the recorder's) into `folder` and returns their paths.
std::vector<std::string> WriteStretch(const std::string& still, const std::string& folder, int count);

}  // namespace bench
