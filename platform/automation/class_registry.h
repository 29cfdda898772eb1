#pragma once

#include "platform/automation/guid.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::automation {

/// What registration records for one class. Empty texts, 0 and absent ids are simply not recorded.
struct ClassRegistration {
    Guid classId;
    std::string name;                      // the user type name
    std::string progId;                    // e.g. "Maker.Thing.1"
    std::string versionIndependentProgId;  // e.g. "Maker.Thing"
    std::string modulePath;                // the in-process server, an absolute path
    std::string threadingModel;            // e.g. "Apartment"
    std::uint32_t miscStatus = 0;          // miscellaneous status flags of a control
    bool isControl = false;
    int toolboxBitmap = 0;  // bitmap number in the module
    std::optional<Guid> typeLibraryId;
    std::string version;  // e.g. "1.0"

    friend bool operator==(const ClassRegistration&, const ClassRegistration&) = default;
};

struct TypeLibraryRegistration {
    Guid id;
    std::uint16_t majorVersion = 1;
    std::uint16_t minorVersion = 0;
    std::string name;        // the library's help string
    std::string modulePath;  // the file that carries the library
    std::string helpFile;

    friend bool operator==(const TypeLibraryRegistration&, const TypeLibraryRegistration&) = default;
};

/// The per-user class registry: which module serves which class, found by class id or ProgID, and where each
/// type library lives. It is one text file, "replay/classes.ini" under $XDG_CONFIG_HOME (~/.config when that
/// is unset or empty), read whole and rewritten whole (through a temporary file and a rename) by each
/// change, so that a reader never sees half a file.
///
/// Changes answer false when the file cannot be read or written, or when a text to record holds a line
/// break (it could not be read back); nothing is changed then. Removing what is not registered succeeds.
/// Lookups answer nothing when the entry is absent or the file cannot be read.
class ClassRegistry {
public:
    static std::string DefaultPath();

    explicit ClassRegistry(std::string path = DefaultPath());
    const std::string& Path() const { return path_; }

    /// Records the class, replacing any earlier record of the same class id. Its ProgIDs now name it even if
    /// an older class claimed them too.
    bool RegisterClass(const ClassRegistration& registration);
    bool UnregisterClass(const Guid& classId);
    std::optional<ClassRegistration> FindClass(const Guid& classId) const;
    /// Finds a class by its ProgID or its version-independent ProgID (exact comparison).
    std::optional<ClassRegistration> FindByProgId(std::string_view progId) const;
    std::vector<ClassRegistration> Classes() const;

    bool RegisterTypeLibrary(const TypeLibraryRegistration& registration);
    bool UnregisterTypeLibrary(const Guid& id, std::uint16_t majorVersion, std::uint16_t minorVersion);
    std::optional<TypeLibraryRegistration> FindTypeLibrary(const Guid& id, std::uint16_t majorVersion,
                                                           std::uint16_t minorVersion) const;

private:
    std::string path_;
};

}  // namespace platform::automation
