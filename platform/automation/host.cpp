/*
 * Loads component modules with dlopen, keeps each in a process-wide map keyed by normalised path,
 * and calls their exported entry points. Load answers a second request for the same file from the
 * map, so one Module exists per file and the map's reference keeps it loaded after callers let go.
 * CreateInstance asks the module's class object for an object and hands it back inside a holder
 * that also owns the module, so code is never unloaded under a live object. The free functions go
 * through WithModule: they load or find the module first and stop with the load's status on
 * failure. FreeUnusedModules is the only place a module leaves the map.
 */
#include "platform/automation/host.h"

#include "platform/automation/module_exports.h"

#include <dlfcn.h>
#include <filesystem>
#include <map>
#include <utility>

namespace platform::automation {

// Resolved once at load; Load refuses the module when any of the first four is null.
struct Module::EntryPoints {
    RegisterServerEntry registerServer = nullptr;
    UnregisterServerEntry unregisterServer = nullptr;
    GetClassObjectEntry getClassObject = nullptr;
    CanUnloadNowEntry canUnloadNow = nullptr;
    GetTypeLibraryEntry getTypeLibrary = nullptr;  // optional: a module may carry no type library
};

namespace {

// Loaded modules by normalised path. The host has one thread, so a plain map does.
std::map<std::string, std::shared_ptr<Module>>& LoadedModules() {
    static std::map<std::string, std::shared_ptr<Module>> modules;
    return modules;
}

// "lib/x.so" run from /opt/app becomes "/opt/app/lib/x.so", so different spellings of one file
// share one key; on a filesystem error the text is kept as given.
std::string NormalisedPath(const std::string& path) {
    std::error_code error;
    const auto normal = std::filesystem::weakly_canonical(std::filesystem::absolute(path, error), error);
    return error ? path : normal.string();
}

// dlsym gives null for a symbol the module lacks, which Load then checks.
template <typename Entry>
Entry EntryPoint(void* handle, const char* name) {
    return reinterpret_cast<Entry>(dlsym(handle, name));
}

// Both outputs are optional; each is written only when the caller passed it.
void SetOutputs(HResult* status, HResult value, std::string* detail, std::string text) {
    if (status) *status = value;
    if (detail) *detail = std::move(text);
}

}  // namespace

Module::Module(std::string path, void* handle, std::unique_ptr<EntryPoints> entries)
    : path_(std::move(path)), handle_(handle), entries_(std::move(entries)) {}

// Runs once the map and every object holder have dropped their references.
Module::~Module() {
    if (handle_) dlclose(handle_);
}

std::shared_ptr<Module> Module::Load(const std::string& path, HResult* status, std::string* detail) {
    // Looking up before dlopen is what makes a second load give the same Module and leaves its
    // detail empty.
    const std::string key = NormalisedPath(path);
    auto& modules = LoadedModules();
    if (const auto found = modules.find(key); found != modules.end()) {
        SetOutputs(status, kOk, detail, {});
        return found->second;
    }

    // A path without a slash would make the loader search the library path; a module is always a file.
    const std::string file = key.find('/') == std::string::npos ? "./" + key : key;
    // RTLD_NOW resolves every symbol now, so an unresolved one fails here rather than at the first
    // call; RTLD_LOCAL keeps the module's symbols from serving later modules.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* message = dlerror();
        SetOutputs(status, kModuleNotFound, detail, message ? message : "cannot load " + path);
        return nullptr;
    }

    auto entries = std::make_unique<EntryPoints>();
    entries->registerServer = EntryPoint<RegisterServerEntry>(handle, "DllRegisterServer");
    entries->unregisterServer = EntryPoint<UnregisterServerEntry>(handle, "DllUnregisterServer");
    entries->getClassObject = EntryPoint<GetClassObjectEntry>(handle, "DllGetClassObject");
    entries->canUnloadNow = EntryPoint<CanUnloadNowEntry>(handle, "DllCanUnloadNow");
    entries->getTypeLibrary = EntryPoint<GetTypeLibraryEntry>(handle, "DllGetTypeLibrary");
    if (!entries->registerServer || !entries->unregisterServer || !entries->getClassObject || !entries->canUnloadNow) {
        // Closing here leaves nothing loaded and nothing in the map after a rejected file.
        dlclose(handle);
        SetOutputs(status, kErrorInModule, detail,
                   path +
                       " is not a component module: it lacks one of DllRegisterServer, DllUnregisterServer, "
                       "DllGetClassObject, DllCanUnloadNow");
        return nullptr;
    }

    // The constructor is private, so make_shared cannot reach it.
    std::shared_ptr<Module> module(new Module(key, handle, std::move(entries)));
    // This reference is what keeps the module loaded after the caller drops its pointer.
    modules.emplace(key, module);
    SetOutputs(status, kOk, detail, {});
    return module;
}

HResult Module::RegisterServer() {
    return entries_->registerServer();
}

HResult Module::UnregisterServer() {
    return entries_->unregisterServer();
}

HResult Module::CanUnloadNow() {
    return entries_->canUnloadNow();
}

HResult Module::GetClassObject(const Guid& classId, ClassFactory** factory) {
    if (!factory) return kInvalidArgument;
    *factory = nullptr;
    return entries_->getClassObject(&classId, factory);
}

HResult Module::CreateInstance(const Guid& classId, std::shared_ptr<Object>* object) {
    if (!object) return kInvalidArgument;
    // Reset first so every failure path below leaves the caller with no object.
    object->reset();
    ClassFactory* factory = nullptr;
    if (const HResult status = GetClassObject(classId, &factory); Failed(status)) return status;
    // A success that yields no factory is still treated as a class the module cannot serve.
    if (!factory) return kClassNotAvailable;
    std::shared_ptr<Object> created;
    if (const HResult status = factory->CreateInstance(&created); Failed(status)) return status;
    if (!created) return kFail;

    // The object's code lives in the module, so the module must outlive it: the handle given to the host
    // owns both, and lets go of the object first (members of a pair are destroyed last to first).
    using Holder = std::pair<std::shared_ptr<Module>, std::shared_ptr<Object>>;
    // Takes the map's shared pointer to this module, so the holder shares ownership with the map.
    auto holder = std::make_shared<Holder>(LoadedModules().at(path_), std::move(created));
    *object = std::shared_ptr<Object>(holder, holder->second.get());
    return kOk;
}

const TypeLibrary* Module::GetTypeLibrary() {
    // A module without DllGetTypeLibrary simply has no library.
    return entries_->getTypeLibrary ? entries_->getTypeLibrary() : nullptr;
}

namespace {

template <typename Call>
HResult WithModule(const std::string& path, std::string* detail, Call call) {
    HResult status = kOk;
    const auto module = Module::Load(path, &status, detail);
    if (!module) return status;
    return call(*module);
}

}  // namespace

HResult RegisterModule(const std::string& path, std::string* detail) {
    return WithModule(path, detail, [](Module& module) { return module.RegisterServer(); });
}

HResult UnregisterModule(const std::string& path, std::string* detail) {
    return WithModule(path, detail, [](Module& module) { return module.UnregisterServer(); });
}

namespace {

HResult CreateRegistered(const ClassRegistration& registration, std::shared_ptr<Object>* object, std::string* detail) {
    return WithModule(registration.modulePath, detail,
                      [&](Module& module) { return module.CreateInstance(registration.classId, object); });
}

}  // namespace

HResult CreateByProgId(std::string_view progId, std::shared_ptr<Object>* object, std::string* detail) {
    if (!object) return kInvalidArgument;
    object->reset();
    const auto registration = ClassRegistry().FindByProgId(progId);
    if (!registration) return kClassNotRegistered;
    return CreateRegistered(*registration, object, detail);
}

HResult CreateByProgId(std::string_view progId, const std::string& fallbackModulePath, std::shared_ptr<Object>* object,
                       std::string* detail) {
    const HResult first = CreateByProgId(progId, object, detail);
    // Only a missing registration or an unloadable module falls back; a class object's own refusal
    // is returned as is. Example: the registered file has moved, the first try gives
    // kModuleNotFound, the module beside the program registers itself and the second try's answer
    // is returned.
    if (first != kClassNotRegistered && first != kModuleNotFound) return first;
    if (const HResult registered = RegisterModule(fallbackModulePath, detail); Failed(registered)) return registered;
    return CreateByProgId(progId, object, detail);
}

HResult CreateByClassId(const Guid& classId, std::shared_ptr<Object>* object, std::string* detail) {
    if (!object) return kInvalidArgument;
    object->reset();
    const auto registration = ClassRegistry().FindClass(classId);
    if (!registration) return kClassNotRegistered;
    return CreateRegistered(*registration, object, detail);
}

std::optional<TypeLibrary> LoadRegisteredTypeLibrary(const Guid& id, std::uint16_t majorVersion,
                                                     std::uint16_t minorVersion) {
    const auto registration = ClassRegistry().FindTypeLibrary(id, majorVersion, minorVersion);
    if (!registration) return std::nullopt;
    const auto module = Module::Load(registration->modulePath);
    if (!module) return std::nullopt;
    const TypeLibrary* library = module->GetTypeLibrary();
    // A library whose id differs from the one asked for counts as absent; the copy returned stays
    // valid after the module unloads.
    if (!library || library->id != id) return std::nullopt;
    return *library;
}

// Erasing drops the map's last reference, which destroys the Module and closes its handle.
void FreeUnusedModules() {
    auto& modules = LoadedModules();
    for (auto it = modules.begin(); it != modules.end();) {
        // Only the map holds a module nobody uses; the module itself must agree that nothing is alive.
        if (it->second.use_count() == 1 && it->second->CanUnloadNow() == kOk)
            it = modules.erase(it);
        else
            ++it;
    }
}

bool IsModuleLoaded(const std::string& path) {
    // Normalises as Load does, so any spelling of a loaded file's path matches.
    return LoadedModules().contains(NormalisedPath(path));
}

}  // namespace platform::automation
