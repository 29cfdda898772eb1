#pragma once

#include <cstdlib>
#include <optional>
#include <string>

#include "tests/support/temp_folder.h"

namespace testing_support {

/// Points $XDG_CONFIG_HOME at a fresh folder for as long as it lives, so that registering the playback
/// control never touches the user's own configuration; the old value comes back afterwards.
class IsolatedConfigHome {
public:
    IsolatedConfigHome() {
        if (const char* old = std::getenv(kVariable)) previous_ = old;
        ::setenv(kVariable, folder_.Root().c_str(), 1);
    }
    ~IsolatedConfigHome() {
        if (previous_) {
            ::setenv(kVariable, previous_->c_str(), 1);
        } else {
            ::unsetenv(kVariable);
        }
    }
    IsolatedConfigHome(const IsolatedConfigHome&) = delete;
    IsolatedConfigHome& operator=(const IsolatedConfigHome&) = delete;

    /// The folder $XDG_CONFIG_HOME names.
    const TempFolder& Folder() const { return folder_; }

private:
    static constexpr const char* kVariable = "XDG_CONFIG_HOME";
    TempFolder folder_;
    std::optional<std::string> previous_;
};

}  // namespace testing_support
