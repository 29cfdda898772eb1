#pragma once

// Exports from a feed that yields one still's path per call, the way a host reads the playback
// control's export feed after rewinding it: the empty text ends the feed.

#include <functional>
#include <string>

#include "video/video_exporter.h"

namespace video {

using StillFeed = std::function<std::string()>;
using ProgressReport = std::function<void(const ExportProgress&)>;

// Adds every still of `feed` to `exporter` and finishes it, calling `report` (when given) after each
// still. Stops reading the feed as soon as the exporter stops: a failure, or a Cancel from `report` or
// from another thread.
ExportResult ExportFeed(VideoExporter& exporter, const StillFeed& feed, const ProgressReport& report = {});

}  // namespace video
