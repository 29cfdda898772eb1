/*
 * Stores class and type library registrations as named sections of one registry text file, keeping
 * no state but the path. Every change reads the whole document with ReadRegistryFile, replaces or
 * drops one section, and writes it all back with WriteRegistryFile. Every lookup reads the file
 * again. Classes live in sections named "Class <id>" and libraries in "TypeLib <id> major.minor".
 * ClassFrom turns a class section back into a ClassRegistration, and ProgID lookups rely on newer
 * sections coming later in the file.
 */
#include "platform/automation/class_registry.h"

#include "platform/automation/registry_file.h"

#include <cstdio>
#include <cstdlib>
#include <initializer_list>

namespace platform::automation {

namespace {

std::string ClassSection(const Guid& classId) {
    return "Class " + classId.ToString();
}

std::string TypeLibrarySection(const Guid& id, std::uint16_t major, std::uint16_t minor) {
    return "TypeLib " + id.ToString() + " " + std::to_string(major) + "." + std::to_string(minor);
}

// A CR or LF in any one text fails the whole set. Callers check this before reading the file, so a
// rejected record leaves the file untouched.
bool Recordable(std::initializer_list<const std::string*> texts) {
    for (const std::string* text : texts) {
        if (text->find_first_of("\r\n") != std::string::npos) return false;
    }
    return true;
}

// Sets a value only when there is something to record.
void SetIfAny(RegistrySection& section, const char* key, const std::string& value) {
    if (!value.empty()) section.Set(key, value);
}

// Eight hex digits after a 0x prefix, e.g. 255 becomes "0x000000FF". ClassFrom reads it back with
// strtoul in base 0, which honours the prefix.
std::string HexText(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

// Absent keys read as empty text, 0 or false, the same values RegisterClass leaves unrecorded, so
// a record round-trips. MiscStatus text that strtoul cannot parse reads as 0, and Control is true
// only for the exact text "1".
ClassRegistration ClassFrom(const Guid& classId, const RegistrySection& section) {
    ClassRegistration registration;
    registration.classId = classId;
    registration.name = section.Value("Name").value_or("");
    registration.progId = section.Value("ProgID").value_or("");
    registration.versionIndependentProgId = section.Value("VersionIndependentProgID").value_or("");
    registration.modulePath = section.Value("InprocServer").value_or("");
    registration.threadingModel = section.Value("ThreadingModel").value_or("");
    registration.miscStatus =
        static_cast<std::uint32_t>(std::strtoul(section.Value("MiscStatus").value_or("0").c_str(), nullptr, 0));
    registration.isControl = section.Value("Control").value_or("0") == "1";
    registration.toolboxBitmap = std::atoi(section.Value("ToolboxBitmap").value_or("0").c_str());
    if (const auto typeLibrary = section.Value("TypeLib")) registration.typeLibraryId = Guid::Parse(*typeLibrary);
    registration.version = section.Value("Version").value_or("");
    return registration;
}

std::optional<Guid> ClassIdOfSection(const RegistrySection& section) {
    constexpr std::string_view kPrefix = "Class ";
    // Only class sections qualify, so Classes skips the type library sections.
    if (!section.name.starts_with(kPrefix)) return std::nullopt;
    return Guid::Parse(std::string_view(section.name).substr(kPrefix.size()));
}

}  // namespace

std::string ClassRegistry::DefaultPath() {
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    std::string folder;
    // An empty XDG_CONFIG_HOME counts as unset. With HOME=/home/u the result is
    // /home/u/.config/replay/classes.ini; with no HOME it is relative to the working directory.
    if (configHome && *configHome) {
        folder = configHome;
    } else {
        const char* home = std::getenv("HOME");
        folder = std::string(home ? home : ".") + "/.config";
    }
    return folder + "/replay/classes.ini";
}

ClassRegistry::ClassRegistry(std::string path) : path_(std::move(path)) {}

bool ClassRegistry::RegisterClass(const ClassRegistration& r) {
    if (!Recordable({&r.name, &r.progId, &r.versionIndependentProgId, &r.modulePath, &r.threadingModel, &r.version}))
        return false;
    auto document = ReadRegistryFile(path_);
    if (!document) return false;

    // The newest record goes last, which is how ProgID lookups prefer it.
    RegistrySection section{ClassSection(r.classId), {}};
    SetIfAny(section, "Name", r.name);
    SetIfAny(section, "ProgID", r.progId);
    SetIfAny(section, "VersionIndependentProgID", r.versionIndependentProgId);
    SetIfAny(section, "InprocServer", r.modulePath);
    SetIfAny(section, "ThreadingModel", r.threadingModel);
    if (r.miscStatus != 0) section.Set("MiscStatus", HexText(r.miscStatus));
    if (r.isControl) section.Set("Control", "1");
    if (r.toolboxBitmap != 0) section.Set("ToolboxBitmap", std::to_string(r.toolboxBitmap));
    if (r.typeLibraryId) section.Set("TypeLib", r.typeLibraryId->ToString());
    SetIfAny(section, "Version", r.version);

    // Dropping the old section before appending keeps one section per class id. It also moves a
    // re-registered class to the end, where FindByProgId meets it first.
    document->Remove(section.name);
    document->sections.push_back(std::move(section));
    return WriteRegistryFile(path_, *document);
}

bool ClassRegistry::UnregisterClass(const Guid& classId) {
    auto document = ReadRegistryFile(path_);
    if (!document) return false;
    // When there is nothing to remove, this answers true without rewriting the file.
    if (!document->Find(ClassSection(classId))) return true;
    document->Remove(ClassSection(classId));
    return WriteRegistryFile(path_, *document);
}

std::optional<ClassRegistration> ClassRegistry::FindClass(const Guid& classId) const {
    const auto document = ReadRegistryFile(path_);
    if (!document) return std::nullopt;
    const RegistrySection* section = document->Find(ClassSection(classId));
    if (!section) return std::nullopt;
    return ClassFrom(classId, *section);
}

std::optional<ClassRegistration> ClassRegistry::FindByProgId(std::string_view progId) const {
    // ClassFrom gives empty ProgIDs to classes that recorded none, so an empty query would
    // otherwise match any such class.
    if (progId.empty()) return std::nullopt;
    const auto all = Classes();
    // Walks from the end of the file so the most recently registered claimant of a ProgID wins.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if (it->progId == progId || it->versionIndependentProgId == progId) return *it;
    }
    return std::nullopt;
}

std::vector<ClassRegistration> ClassRegistry::Classes() const {
    std::vector<ClassRegistration> result;
    const auto document = ReadRegistryFile(path_);
    if (!document) return result;
    // Results keep the file's section order, which FindByProgId's backward walk depends on.
    for (const RegistrySection& section : document->sections) {
        if (const auto classId = ClassIdOfSection(section)) result.push_back(ClassFrom(*classId, section));
    }
    return result;
}

bool ClassRegistry::RegisterTypeLibrary(const TypeLibraryRegistration& r) {
    if (!Recordable({&r.name, &r.modulePath, &r.helpFile})) return false;
    auto document = ReadRegistryFile(path_);
    if (!document) return false;
    // Each library version gets its own section, so versions 1.0 and 2.0 of one id are kept side
    // by side and replaced separately.
    RegistrySection section{TypeLibrarySection(r.id, r.majorVersion, r.minorVersion), {}};
    SetIfAny(section, "Name", r.name);
    SetIfAny(section, "Path", r.modulePath);
    SetIfAny(section, "HelpFile", r.helpFile);
    document->Remove(section.name);
    document->sections.push_back(std::move(section));
    return WriteRegistryFile(path_, *document);
}

bool ClassRegistry::UnregisterTypeLibrary(const Guid& id, std::uint16_t majorVersion, std::uint16_t minorVersion) {
    auto document = ReadRegistryFile(path_);
    if (!document) return false;
    const std::string name = TypeLibrarySection(id, majorVersion, minorVersion);
    if (!document->Find(name)) return true;
    document->Remove(name);
    return WriteRegistryFile(path_, *document);
}

std::optional<TypeLibraryRegistration> ClassRegistry::FindTypeLibrary(const Guid& id, std::uint16_t majorVersion,
                                                                      std::uint16_t minorVersion) const {
    const auto document = ReadRegistryFile(path_);
    if (!document) return std::nullopt;
    const RegistrySection* section = document->Find(TypeLibrarySection(id, majorVersion, minorVersion));
    if (!section) return std::nullopt;
    TypeLibraryRegistration registration;
    // The id and version come from the query, since the section name already matched them; only
    // the texts are read from the section.
    registration.id = id;
    registration.majorVersion = majorVersion;
    registration.minorVersion = minorVersion;
    registration.name = section->Value("Name").value_or("");
    registration.modulePath = section->Value("Path").value_or("");
    registration.helpFile = section->Value("HelpFile").value_or("");
    return registration;
}

}  // namespace platform::automation
