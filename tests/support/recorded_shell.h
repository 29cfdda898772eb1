#pragma once

#include <string>
#include <vector>

#include "platform/shell/shell.h"

namespace testing_support {

/// Takes the desktop's place for as long as it lives and keeps what the program asked it to open.
class RecordedShell {
public:
    RecordedShell() {
        platform::shell::ReplaceDesktopOpen([this](std::string_view target) {
            opened.emplace_back(target);
            return true;
        });
    }
    ~RecordedShell() { platform::shell::ReplaceDesktopOpen({}); }
    RecordedShell(const RecordedShell&) = delete;
    RecordedShell& operator=(const RecordedShell&) = delete;

    std::vector<std::string> opened;
};

}  // namespace testing_support
