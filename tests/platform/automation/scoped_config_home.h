/*
 * Gives a test its own empty config home. The constructor makes a unique temporary folder and
 * points XDG_CONFIG_HOME at it. The destructor puts the variable back as it was and deletes the
 * folder with everything written into it.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace automation::testing_support {

/// A fresh temporary folder set as $XDG_CONFIG_HOME for the life of the object; the folder is removed and
/// the variable restored afterwards.
class ScopedConfigHome {
public:
    ScopedConfigHome()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "automation-test-XXXXXX").string();
        // mkdtemp fills in the XXXXXX in place, hence the writable pattern.data(). Without a
        // folder the test cannot run, so it aborts.
        if (!mkdtemp(pattern.data()))
            std::abort();
        m_folder = pattern;
        if (const char* old = std::getenv("XDG_CONFIG_HOME"))
            m_previous = old;
        setenv("XDG_CONFIG_HOME", m_folder.c_str(), 1);
    }

    ~ScopedConfigHome()
    {
        if (m_previous)
            setenv("XDG_CONFIG_HOME", m_previous->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    // Copying is refused, since two copies would each restore the variable and remove the same
    // folder.
    ScopedConfigHome(const ScopedConfigHome&) = delete;
    ScopedConfigHome& operator=(const ScopedConfigHome&) = delete;

    const std::filesystem::path& folder() const { return m_folder; }
    std::filesystem::path registryFile() const { return m_folder / "replay" / "classes.ini"; }

private:
    std::filesystem::path m_folder;
    // Empty when the variable was unset, so the destructor unsets it instead of setting it to an
    // empty string.
    std::optional<std::string> m_previous;
};

}  // namespace automation::testing_support
