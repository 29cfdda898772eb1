#pragma once

#include <cstdint>
#include <string>

#include "server/http/bodies/frame_cache.h"
#include "server/http/bodies/frame_workspace.h"

namespace server::http {

// LoadFrameBytes through `cache`: a frame held for the still as it is on disk now is answered from the
// cache; any other is made in `workspace` and kept when the still did not change while it was read.
// Fails as LoadFrameBytes does.
void CachedFrameBytes(const std::string& path, std::string& buffer, std::int32_t quality, FrameCache& cache,
                      FrameWorkspace& workspace);

// Makes the frame `key` names, which the caller has claimed in `cache`, and stores it; a still that cannot
// be read, or is no longer the one `key` names, leaves no entry. Never throws: it runs on the worker.
void PrepareClaimedFrame(const FrameKey& key, FrameCache& cache, FrameWorkspace& workspace);

}  // namespace server::http
