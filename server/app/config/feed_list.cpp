/*
 * Turns the entries of the feed folder into the FeedList of feed names.
 */
#include "server/app/config/feed_list.h"

#include "platform/files/directory_search.h"
#include "server/app/config/strip_nulls.h"

namespace app {

FeedList BuildFeedList(const std::vector<std::string>& entryNames) {
    FeedList feeds;
    for (std::string name : entryNames) {
        // Stops once sixteen names are stored, so the index stays within the array.
        if (feeds.FeedCount >= kMostFeeds) break;
        if (!name.empty() && name.front() == '.') continue;
        StripNulls(name);
        // Only the last extension goes: "north.cam.all" gives "north.cam".
        if (auto dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
        feeds.FeedNames[static_cast<std::size_t>(feeds.FeedCount++)] = std::move(name);
    }
    return feeds;
}

FeedList FindFeeds(const std::string& feedDir) {
    return BuildFeedList(platform::files::FindFiles(feedDir, "*.all"));
}

std::string WithTrailingSeparator(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

}  // namespace app
