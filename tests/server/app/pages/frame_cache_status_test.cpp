/*
 * Checks that WithFrameCacheStatus inserts one cache paragraph before the last closing body tag,
 * in either letter case, and returns a page that has no such tag unchanged.
 */
#include "server/app/pages/frame_cache_status.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(WithFrameCacheStatus, AddsOneParagraphBeforeTheBodyEndAndChangesNothingElse) {
    // 3 << 19 bytes is 1.5 MiB and 64 << 20 bytes is 64 MiB, which the paragraph prints with one
    // decimal each.
    const FrameCacheStatus figures{7, 3, 3 << 19, 64 << 20};
    const std::string paragraph =
        "<p class=\"note\" id=\"frame-cache\">Frame cache: 7 hits, 3 misses, 1.5 MiB held of 64.0 MiB.</p>\n";
    struct Case {
        const char* name;
        std::string page, expected;
    } cases[] = {
        {"lower case", "<html><body><p>served=5</p></body></html>",
         "<html><body><p>served=5</p>" + paragraph + "</body></html>"},
        {"upper case", "<BODY>x</BODY>", "<BODY>x" + paragraph + "</BODY>"},
        {"the last of two", "</body> quoted </body>", "</body> quoted " + paragraph + "</body>"},
        {"no body end: left as it is", "served=5;again=$sfcons", "served=5;again=$sfcons"},
    };
    // In "the last of two", only the second "</body>" gets the paragraph.
    for (const Case& c : cases) {
        EXPECT_EQ(WithFrameCacheStatus(c.page, figures), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace app
