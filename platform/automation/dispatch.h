#pragma once

#include "platform/automation/result.h"
#include "platform/automation/type_library.h"
#include "platform/automation/variant.h"

#include <functional>
#include <map>
#include <span>
#include <vector>

namespace platform::automation {

enum class InvokeKind { Method, PropertyGet, PropertyPut };

/// What a call by dispatch id gives back: its status and, for a property read or a method with a result,
/// the value (Empty otherwise).
struct CallResult {
    HResult status = kOk;
    Variant value;

    bool Ok() const { return Succeeded(status); }
};

/// A late-bound interface: members are reached by dispatch id. Arguments are given in their natural order
/// (first argument first). A call never throws: an unknown id, a wrong kind of call, a wrong argument count
/// or an argument that cannot be converted gives a failure status and leaves the object unchanged.
class Dispatch {
public:
    virtual ~Dispatch() = default;

    virtual CallResult Invoke(DispId id, InvokeKind kind, std::span<const Variant> arguments) = 0;

    /// The description of this interface, as the type library lists it.
    virtual const InterfaceDescription& Description() const = 0;

    CallResult GetProperty(DispId id) { return Invoke(id, InvokeKind::PropertyGet, {}); }
    HResult PutProperty(DispId id, const Variant& value);
    CallResult CallMethod(DispId id, std::initializer_list<Variant> arguments = {});
};

/// The server side of a Dispatch: binds handlers to the members of an interface description and does the
/// checking and automation-style argument conversion for them, so that handlers always receive exactly the
/// declared number of arguments, each of its declared type, and their results are converted to the
/// declared type.
///
/// Rules: a property answers PropertyGet with no arguments and PropertyPut with one; a method answers Method
/// with its declared arguments. A property bound without a setter accepts writes and ignores them (read-only
/// members of automation objects behave so). A member of the description that has no handler answers
/// kMemberNotFound, like an unknown id.
class DispatchTable {
public:
    using Getter = std::function<Variant()>;
    using Setter = std::function<void(const Variant&)>;
    using Method = std::function<Variant(std::span<const Variant>)>;

    /// The description must outlive the table.
    explicit DispatchTable(const InterfaceDescription& description);

    void BindProperty(DispId id, Getter getter, Setter setter = {});
    void BindMethod(DispId id, Method method);

    CallResult Invoke(DispId id, InvokeKind kind, std::span<const Variant> arguments) const;
    const InterfaceDescription& Description() const { return description_; }

private:
    struct Handlers {
        const MemberDescription* member = nullptr;  // looked up once at binding; null when not described
        std::vector<VariantType> declared;          // argument types: a method's parameters, or a write's one value
        Getter getter;
        Setter setter;
        Method method;
    };

    // Every call of a scan comes through invoke, so members are found by indexing: dispatch ids are small.
    // Ids outside the dense range (negative ones, say) still work, through the map.
    static constexpr DispId kDenseIds = 1024;

    Handlers& Slot(DispId id);
    const Handlers* Find(DispId id) const;
    Handlers Describe(DispId id) const;
    // Runs the handler on arguments already of the declared types.
    static CallResult Call(const Handlers& handlers, InvokeKind kind, std::span<const Variant> arguments);

    const InterfaceDescription& description_;
    std::vector<Handlers> dense_;
    std::map<DispId, Handlers> sparse_;
};

}  // namespace platform::automation
