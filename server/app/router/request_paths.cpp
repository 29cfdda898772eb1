/*
 * Classifies request paths for the router: public images, paths that could escape the program
 * folder, the default page and the two playback pages.
 */
#include "server/app/router/request_paths.h"

namespace app {

bool IsPublicImagePath(std::string_view requestPath) {
    return requestPath.starts_with("/icons/") || requestPath == "/vistrel.gif" || requestPath == "/webtitle.gif" ||
           requestPath == "/pleasewait.gif";
}

bool ClimbsOutOfAppPath(std::string_view requestPath) {
    if (requestPath.find('\\') != std::string_view::npos || requestPath.find('\0') != std::string_view::npos) {
        return true;
    }
    // Checks each slash-separated component. For example, "/a/../b" yields "", "a", then "..",
    // which matches. A lone ".." or a trailing "/.." is also caught, because the last component is
    // compared before the loop breaks.
    while (!requestPath.empty()) {
        const auto slash = requestPath.find('/');
        if (requestPath.substr(0, slash) == "..") return true;
        if (slash == std::string_view::npos) break;
        requestPath.remove_prefix(slash + 1);
    }
    return false;
}

std::string_view DefaultPagePath(bool javaViewer) {
    return javaViewer ? "/jplayback.html" : "/playback.html";
}

bool IsPlaybackPagePath(std::string_view requestPath) {
    return requestPath == "/playback.html" || requestPath == "/jplayback.html";
}

}  // namespace app
