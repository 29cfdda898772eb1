/*
 * Small desktop helpers that open a target with its default program and build the server's
 * loopback address and help page path.
 */
#include "server/app/window/shell_open.h"

#include "platform/shell/shell.h"

namespace app {

bool ShellOpen(std::string_view target, std::int32_t show) {
    return platform::shell::OpenWithDesktop(target);
}

std::string LoopbackAddress(std::int32_t port) {
    return "http://localhost:" + std::to_string(port);
}

std::string HelpPagePath(std::string_view appPath) {
    // The file name is joined with no separator added, so appPath must already end in one.
    return std::string(appPath) + "pbhelp.htm";
}

}  // namespace app
