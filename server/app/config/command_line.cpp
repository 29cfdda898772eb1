#include "server/app/config/command_line.h"

namespace app {

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    constexpr std::string_view kAppDirOption = "--app-dir";
    CommandLine line;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--headless") {
            line.headless = true;
        } else if (argument == kAppDirOption) {
            if (i + 1 == arguments.size()) {
                line.error = "--app-dir needs a folder";
                return line;
            }
            line.appDir = arguments[++i];
        } else if (argument.starts_with(std::string(kAppDirOption) + "=")) {
            line.appDir = argument.substr(kAppDirOption.size() + 1);
        } else {
            line.error = "unknown argument " + argument;
            return line;
        }
    }
    if (line.appDir && line.appDir->empty()) line.error = "--app-dir needs a folder";
    return line;
}

}  // namespace app

namespace app {

bool RunsHeadless(bool requested, std::string_view display, std::string_view waylandDisplay,
                  std::string_view qtPlatform) {
    if (requested) return true;
    if (qtPlatform == "offscreen" || qtPlatform == "minimal") return true;
    return display.empty() && waylandDisplay.empty() && qtPlatform.empty();
}

}  // namespace app
