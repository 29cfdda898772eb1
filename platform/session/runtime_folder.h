#pragma once

#include <string>

namespace platform::session {

/// A login session names a private runtime folder in $XDG_RUNTIME_DIR; Qt looks for it at start and warns
/// when there is none, which is the normal case for a service, a container or a remote shell. While it
/// lives, a RuntimeFolder makes sure the variable names one: when it is unset or empty, it creates a fresh
/// folder (mode 0700) under the temporary folder, names it in the variable, and removes it again at the
/// end. A variable that is already set is left alone. Create it before anything reads the variable.
class RuntimeFolder {
public:
    RuntimeFolder();
    ~RuntimeFolder();
    RuntimeFolder(const RuntimeFolder&) = delete;
    RuntimeFolder& operator=(const RuntimeFolder&) = delete;

    /// The folder this object created and will remove; empty when the session already had one.
    const std::string& Created() const { return created_; }

private:
    std::string created_;
};

}  // namespace platform::session
