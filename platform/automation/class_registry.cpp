#include "platform/automation/class_registry.h"

#include "platform/automation/registry_file.h"

#include <cstdio>
#include <cstdlib>
#include <initializer_list>

namespace platform::automation {

namespace {

std::string classSection(const Guid& classId) {
    return "Class " + classId.toString();
}

std::string typeLibrarySection(const Guid& id, std::uint16_t major, std::uint16_t minor) {
    return "TypeLib " + id.toString() + " " + std::to_string(major) + "." + std::to_string(minor);
}

bool recordable(std::initializer_list<const std::string*> texts) {
    for (const std::string* text : texts) {
        if (text->find_first_of("\r\n") != std::string::npos) return false;
    }
    return true;
}

// Sets a value only when there is something to record.
void setIfAny(RegistrySection& section, const char* key, const std::string& value) {
    if (!value.empty()) section.set(key, value);
}

std::string hexText(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

ClassRegistration classFrom(const Guid& classId, const RegistrySection& section) {
    ClassRegistration registration;
    registration.classId = classId;
    registration.name = section.value("Name").value_or("");
    registration.progId = section.value("ProgID").value_or("");
    registration.versionIndependentProgId = section.value("VersionIndependentProgID").value_or("");
    registration.modulePath = section.value("InprocServer").value_or("");
    registration.threadingModel = section.value("ThreadingModel").value_or("");
    registration.miscStatus =
        static_cast<std::uint32_t>(std::strtoul(section.value("MiscStatus").value_or("0").c_str(), nullptr, 0));
    registration.isControl = section.value("Control").value_or("0") == "1";
    registration.toolboxBitmap = std::atoi(section.value("ToolboxBitmap").value_or("0").c_str());
    if (const auto typeLibrary = section.value("TypeLib")) registration.typeLibraryId = Guid::parse(*typeLibrary);
    registration.version = section.value("Version").value_or("");
    return registration;
}

std::optional<Guid> classIdOfSection(const RegistrySection& section) {
    constexpr std::string_view kPrefix = "Class ";
    if (!section.name.starts_with(kPrefix)) return std::nullopt;
    return Guid::parse(std::string_view(section.name).substr(kPrefix.size()));
}

}  // namespace

std::string ClassRegistry::defaultPath() {
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    std::string folder;
    if (configHome && *configHome) {
        folder = configHome;
    } else {
        const char* home = std::getenv("HOME");
        folder = std::string(home ? home : ".") + "/.config";
    }
    return folder + "/replay/classes.ini";
}

ClassRegistry::ClassRegistry(std::string path) : path_(std::move(path)) {}

bool ClassRegistry::registerClass(const ClassRegistration& r) {
    if (!recordable({&r.name, &r.progId, &r.versionIndependentProgId, &r.modulePath, &r.threadingModel, &r.version}))
        return false;
    auto document = readRegistryFile(path_);
    if (!document) return false;

    // The newest record goes last, which is how ProgID lookups prefer it.
    RegistrySection section{classSection(r.classId), {}};
    setIfAny(section, "Name", r.name);
    setIfAny(section, "ProgID", r.progId);
    setIfAny(section, "VersionIndependentProgID", r.versionIndependentProgId);
    setIfAny(section, "InprocServer", r.modulePath);
    setIfAny(section, "ThreadingModel", r.threadingModel);
    if (r.miscStatus != 0) section.set("MiscStatus", hexText(r.miscStatus));
    if (r.isControl) section.set("Control", "1");
    if (r.toolboxBitmap != 0) section.set("ToolboxBitmap", std::to_string(r.toolboxBitmap));
    if (r.typeLibraryId) section.set("TypeLib", r.typeLibraryId->toString());
    setIfAny(section, "Version", r.version);

    document->remove(section.name);
    document->sections.push_back(std::move(section));
    return writeRegistryFile(path_, *document);
}

bool ClassRegistry::unregisterClass(const Guid& classId) {
    auto document = readRegistryFile(path_);
    if (!document) return false;
    if (!document->find(classSection(classId))) return true;
    document->remove(classSection(classId));
    return writeRegistryFile(path_, *document);
}

std::optional<ClassRegistration> ClassRegistry::findClass(const Guid& classId) const {
    const auto document = readRegistryFile(path_);
    if (!document) return std::nullopt;
    const RegistrySection* section = document->find(classSection(classId));
    if (!section) return std::nullopt;
    return classFrom(classId, *section);
}

std::optional<ClassRegistration> ClassRegistry::findByProgId(std::string_view progId) const {
    if (progId.empty()) return std::nullopt;
    const auto all = classes();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if (it->progId == progId || it->versionIndependentProgId == progId) return *it;
    }
    return std::nullopt;
}

std::vector<ClassRegistration> ClassRegistry::classes() const {
    std::vector<ClassRegistration> result;
    const auto document = readRegistryFile(path_);
    if (!document) return result;
    for (const RegistrySection& section : document->sections) {
        if (const auto classId = classIdOfSection(section)) result.push_back(classFrom(*classId, section));
    }
    return result;
}

bool ClassRegistry::registerTypeLibrary(const TypeLibraryRegistration& r) {
    if (!recordable({&r.name, &r.modulePath, &r.helpFile})) return false;
    auto document = readRegistryFile(path_);
    if (!document) return false;
    RegistrySection section{typeLibrarySection(r.id, r.majorVersion, r.minorVersion), {}};
    setIfAny(section, "Name", r.name);
    setIfAny(section, "Path", r.modulePath);
    setIfAny(section, "HelpFile", r.helpFile);
    document->remove(section.name);
    document->sections.push_back(std::move(section));
    return writeRegistryFile(path_, *document);
}

bool ClassRegistry::unregisterTypeLibrary(const Guid& id, std::uint16_t majorVersion, std::uint16_t minorVersion) {
    auto document = readRegistryFile(path_);
    if (!document) return false;
    const std::string name = typeLibrarySection(id, majorVersion, minorVersion);
    if (!document->find(name)) return true;
    document->remove(name);
    return writeRegistryFile(path_, *document);
}

std::optional<TypeLibraryRegistration> ClassRegistry::findTypeLibrary(const Guid& id, std::uint16_t majorVersion,
                                                                      std::uint16_t minorVersion) const {
    const auto document = readRegistryFile(path_);
    if (!document) return std::nullopt;
    const RegistrySection* section = document->find(typeLibrarySection(id, majorVersion, minorVersion));
    if (!section) return std::nullopt;
    TypeLibraryRegistration registration;
    registration.id = id;
    registration.majorVersion = majorVersion;
    registration.minorVersion = minorVersion;
    registration.name = section->value("Name").value_or("");
    registration.modulePath = section->value("Path").value_or("");
    registration.helpFile = section->value("HelpFile").value_or("");
    return registration;
}

}  // namespace platform::automation
