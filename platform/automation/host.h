#pragma once

// The host side of in-process components: load a module, register or unregister it, create objects by
// ProgID or class id, read a module's type library, and let go of modules nobody uses.
//
// A host that wants ten controls of a class that may not be registered yet does:
//
//     std::shared_ptr<platform::automation::Object> control;
//     HResult status = platform::automation::CreateByProgId(progId, pathOfModuleBesideMe, &control);
//     platform::automation::Dispatch* members = control->GetDispatch();   // call members by dispatch id
//     control->Events()->Advise(&mySink, &cookie);           // hear its events
//
// Every created object keeps its module loaded; releasing the last reference ends the object. Modules stay
// loaded after their last object is gone until FreeUnusedModules() is called (as component hosts do), so
// that creating objects one after another does not load and unload a module each time.
//
// All of this runs on the host's one thread.

#include "platform/automation/class_registry.h"
#include "platform/automation/guid.h"
#include "platform/automation/object.h"
#include "platform/automation/result.h"
#include "platform/automation/type_library.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform::automation {

/// One loaded module file and its entry points. Loading the same file again gives the same Module.
class Module {
public:
    /// Loads the module, or finds it among those already loaded. On failure answers nullptr with *status
    /// kModuleNotFound (the file cannot be loaded) or kErrorInModule (an entry point is missing) and, in
    /// *detail, the loader's message for people.
    static std::shared_ptr<Module> Load(const std::string& path, HResult* status = nullptr,
                                        std::string* detail = nullptr);

    ~Module();
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    const std::string& Path() const { return path_; }

    HResult RegisterServer();
    HResult UnregisterServer();
    HResult CanUnloadNow();
    /// The class object of a class the module serves; it lives while the module is loaded.
    HResult GetClassObject(const Guid& classId, ClassFactory** factory);
    /// Asks the class object for a new instance. The object keeps this module loaded while it lives.
    HResult CreateInstance(const Guid& classId, std::shared_ptr<Object>* object);
    /// The type library the module carries, or nullptr when it carries none. Valid while the module is
    /// loaded; copy it to keep it longer.
    const TypeLibrary* GetTypeLibrary();

private:
    struct EntryPoints;
    Module(std::string path, void* handle, std::unique_ptr<EntryPoints> entries);

    std::string path_;
    void* handle_ = nullptr;
    std::unique_ptr<EntryPoints> entries_;
};

/// Loads the module and calls its DllRegisterServer. Failures to load answer as Module::load does.
HResult RegisterModule(const std::string& path, std::string* detail = nullptr);
/// Loads the module and calls its DllUnregisterServer.
HResult UnregisterModule(const std::string& path, std::string* detail = nullptr);

/// Creates an instance of the class registered under the ProgID (or its version-independent form):
/// kClassNotRegistered when no class has that ProgID, the load failure of its module, or the class
/// object's own answer.
HResult CreateByProgId(std::string_view progId, std::shared_ptr<Object>* object, std::string* detail = nullptr);

/// The same, but when the ProgID is not registered, or its registered module cannot be loaded (the file
/// has moved), first registers the module at fallbackModulePath and tries once more. This is how a
/// program that ships a module beside itself works on a machine where it was never registered.
HResult CreateByProgId(std::string_view progId, const std::string& fallbackModulePath, std::shared_ptr<Object>* object,
                       std::string* detail = nullptr);

HResult CreateByClassId(const Guid& classId, std::shared_ptr<Object>* object, std::string* detail = nullptr);

/// The type library registered under this id and version, read from the module that carries it.
std::optional<TypeLibrary> LoadRegisteredTypeLibrary(const Guid& id, std::uint16_t majorVersion,
                                                     std::uint16_t minorVersion);

/// Unloads every loaded module that no object of the host holds and whose DllCanUnloadNow says kOk.
void FreeUnusedModules();

/// Whether a module file is loaded at the moment (for hosts' diagnostics and tests).
bool IsModuleLoaded(const std::string& path);

}  // namespace platform::automation
