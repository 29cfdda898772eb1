#pragma once

#include "platform/automation/guid.h"
#include "platform/automation/variant.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform::automation {

using DispId = std::int32_t;

/// A property can be read and written; a method is called.
enum class MemberKind { Property, Method };

struct ParameterDescription {
    std::string name;
    VariantType type = VariantType::Empty;
};

/// One member of a dispatch interface. For a property, `type` is the value's type and `parameters` is empty;
/// for a method, `type` is the result type (Empty for none). Events are methods of a source interface.
struct MemberDescription {
    DispId id = 0;
    std::string name;
    MemberKind kind = MemberKind::Method;
    VariantType type = VariantType::Empty;
    std::vector<ParameterDescription> parameters;
    std::string helpString;
};

struct InterfaceDescription {
    Guid id;
    std::string name;
    std::string helpString;
    std::vector<MemberDescription> members;

    /// The member with this dispatch id, or nullptr.
    const MemberDescription* FindMember(DispId id) const;
    /// The member with this name (exact comparison), or nullptr.
    const MemberDescription* FindMember(const std::string& name) const;
};

/// A creatable class, with its default interface and its default source (event) interface.
struct ClassDescription {
    Guid id;
    std::string name;
    std::string helpString;
    Guid defaultInterface;
    Guid defaultSource;
};

/// What a module tells hosts about its types, carried inside the module (see DllGetTypeLibrary in
/// module_exports.h) and registered under its id and version.
struct TypeLibrary {
    Guid id;
    std::string name;
    std::uint16_t majorVersion = 1;
    std::uint16_t minorVersion = 0;
    std::string helpString;
    std::string helpFile;
    std::vector<InterfaceDescription> interfaces;
    std::vector<ClassDescription> classes;

    const InterfaceDescription* FindInterface(const Guid& id) const;
    const InterfaceDescription* FindInterface(const std::string& name) const;
    const ClassDescription* FindClass(const Guid& id) const;
};

}  // namespace platform::automation
