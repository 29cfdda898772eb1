// regpane: registers or unregisters a component module for the current user, the way a system's
// registration tool does. The registry lives under $XDG_CONFIG_HOME.
//
//   regpane path/to/libreplaypane.so       register
//   regpane -u path/to/libreplaypane.so    unregister
//
// Exit status: 0 done, 1 the module could not be loaded or refused, 2 wrong usage.

#include "platform/automation/class_registry.h"
#include "platform/automation/host.h"
#include "platform/automation/result.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace {

constexpr int kExitDone = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

void PrintUsage(std::FILE* to) {
    std::fputs(
        "usage: regpane [-u] MODULE\n"
        "Registers the component module MODULE (unregisters it with -u) for the current user.\n",
        to);
}

}  // namespace

int main(int argc, char** argv) {
    bool unregister = false;
    std::string modulePath;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "-h" || argument == "--help") {
            PrintUsage(stdout);
            return kExitDone;
        }
        if (argument == "-u") {
            unregister = true;
        } else if (argument.starts_with('-') || !modulePath.empty()) {
            PrintUsage(stderr);
            return kExitUsage;
        } else {
            modulePath = argument;
        }
    }
    if (modulePath.empty()) {
        PrintUsage(stderr);
        return kExitUsage;
    }

    std::string detail;
    const platform::automation::HResult result = unregister
                                                     ? platform::automation::UnregisterModule(modulePath, &detail)
                                                     : platform::automation::RegisterModule(modulePath, &detail);
    if (platform::automation::Failed(result)) {
        std::fprintf(stderr, "regpane: %s %s failed: %s\n", unregister ? "unregistering" : "registering",
                     modulePath.c_str(), platform::automation::DescribeResult(result).c_str());
        if (!detail.empty()) std::fprintf(stderr, "regpane: %s\n", detail.c_str());
        return kExitFailed;
    }
    std::printf("%s %s (registry %s)\n", unregister ? "Unregistered" : "Registered", modulePath.c_str(),
                platform::automation::ClassRegistry::DefaultPath().c_str());
    return kExitDone;
}
