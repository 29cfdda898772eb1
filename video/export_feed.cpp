/*
 * Feeds paths into the exporter until the feed returns empty text or AddStill fails, then always
 * calls Finish.
 */
#include "video/export_feed.h"

namespace video {

ExportResult ExportFeed(VideoExporter& exporter, const StillFeed& feed, const ProgressReport& report) {
    for (std::string path = feed(); !path.empty(); path = feed()) {
        if (!exporter.AddStill(path)) break;
        if (report) report(exporter.Progress());
    }
    return exporter.Finish();
}

}  // namespace video
