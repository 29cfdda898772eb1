#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace app {

inline constexpr std::int16_t kMostFeeds = 16;

/// The camera feeds: the names of the profile files in the feed folder without their extension.
struct FeedList {
    std::array<std::string, kMostFeeds + 1> FeedNames;
    std::int16_t FeedCount = 0;
};

/// Feeds from directory entry names in the order the file system gave them: names beginning with "." are
/// skipped, a name is cut at a character with code 0 and before its last ".", and names after the
/// sixteenth feed are ignored.
FeedList BuildFeedList(const std::vector<std::string>& entryNames);

/// The feeds of the folder `feedDir` (which ends with a separator): its "*.all" files.
FeedList FindFeeds(const std::string& feedDir);

/// `folder` with a "/" appended unless it already ends with one.
std::string WithTrailingSeparator(std::string folder);

}  // namespace app
