#pragma once

#include <string_view>

namespace app {

/// True for the images served without credentials: everything under "/icons/" and the three site images.
bool IsPublicImagePath(std::string_view requestPath);

/// True when the decoded request path could reach a file outside the program's folder once joined to it:
/// it has a ".." component, a backslash, or a character with code 0 (which would cut the file name short).
/// Such a request is answered with the not-found page and no file is read.
bool ClimbsOutOfAppPath(std::string_view requestPath);

/// The page "/" stands for: the applet page when the Java viewer is the default, else the plain one.
std::string_view DefaultPagePath(bool javaViewer);

/// True for the two playback pages, each of which opens a new viewer.
bool IsPlaybackPagePath(std::string_view requestPath);

}  // namespace app
