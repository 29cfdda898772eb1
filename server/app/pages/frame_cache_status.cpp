/*
 * Appends a paragraph of cache figures before the last closing body tag, trying the lowercase tag
 * first and then the uppercase one. A mixed-case tag such as "</Body>" is not found, so the page
 * is returned unchanged.
 */
#include "server/app/pages/frame_cache_status.h"

#include <cstdio>

namespace app {

namespace {

std::string Mebibytes(std::size_t bytes) {
    char text[32];
    // Bytes become MiB with one decimal, so 1572864 bytes reads "1.5 MiB".
    std::snprintf(text, sizeof text, "%.1f MiB", static_cast<double>(bytes) / (1024.0 * 1024.0));
    return text;
}

}  // namespace

std::string WithFrameCacheStatus(std::string page, const FrameCacheStatus& cache) {
    const std::string paragraph = "<p class=\"note\" id=\"frame-cache\">Frame cache: " + std::to_string(cache.Hits) +
                                  " hits, " + std::to_string(cache.Misses) + " misses, " + Mebibytes(cache.BytesHeld) +
                                  " held of " + Mebibytes(cache.LimitBytes) + ".</p>\n";
    std::size_t at = page.rfind("</body>");
    if (at == std::string::npos) at = page.rfind("</BODY>");
    if (at != std::string::npos) page.insert(at, paragraph);
    return page;
}

}  // namespace app
