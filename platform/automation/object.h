#pragma once

#include "platform/automation/connection_point.h"
#include "platform/automation/dispatch.h"
#include "platform/automation/guid.h"
#include "platform/automation/property_bag.h"
#include "platform/automation/result.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::automation {

/// What a property page shows, described without widgets: a caption, a dialog template size in dialog
/// units with its font, and the static texts it holds.
struct PropertyPageDescription {
    std::string caption;
    int width = 0;
    int height = 0;
    std::string fontName;
    int fontPoints = 0;
    std::vector<std::string> staticTexts;
};

/// Anything a class factory makes. An object offers the interfaces it has through the accessors below,
/// which answer nullptr (or nothing) for those it lacks. Objects are shared: the host's last reference
/// ends the object. An object must not be released from inside one of its own events.
class Object {
public:
    virtual ~Object() = default;

    /// The default dispatch interface.
    virtual Dispatch* GetDispatch() { return nullptr; }
    /// The connection point of the default source (event) interface.
    virtual ConnectionPoint* Events() { return nullptr; }
    /// The class ids of the property pages that edit this object.
    virtual std::vector<Guid> PropertyPages() const { return {}; }
    /// For a property page object: what the page shows.
    virtual const PropertyPageDescription* PageDescription() const { return nullptr; }
    /// Whether a property has been written since creation, so a container would have to save it.
    virtual bool IsModified() const { return false; }
    /// In-place activation: the object makes its visible surface as a child of the host's window and
    /// gives it back. Both are QWidget pointers, passed untyped so that this layer needs no widget
    /// library; nullptr when the object has no surface.
    virtual void* CreateView(void* parentWindow) { return nullptr; }
    /// Runs one of the object's verbs (kVerbProperties: its property pages, as a window over
    /// `parentWindow`, a QWidget pointer). kNotImplemented for a verb the object does not have.
    virtual HResult DoVerb(int verb, void* parentWindow) { return kNotImplemented; }
    /// Writes what the object keeps in its container's document into `bag`.
    virtual HResult Save(PropertyBag& bag) const { return kOk; }
    /// Reads it back from a loaded document.
    virtual HResult Load(const PropertyBag& bag) { return kOk; }
};

/// The standard verb that shows an object's property pages.
inline constexpr int kVerbProperties = -7;

/// The class object of one class in a module: makes its instances. Class objects live as long as their
/// module is loaded.
class ClassFactory {
public:
    virtual ~ClassFactory() = default;

    /// Makes a new instance; kOk and the object, or a failure and no object.
    virtual HResult CreateInstance(std::shared_ptr<Object>* object) = 0;
    /// Keeps the module loaded (true) or releases that hold (false) without an object alive.
    virtual void LockServer(bool lock) = 0;
};

}  // namespace platform::automation
