#pragma once

#include "platform/automation/result.h"

namespace platform::automation {

/// Counts what keeps a module loaded: live objects and class-factory locks. A module owns one of these and
/// answers DllCanUnloadNow from it. Everything runs on one thread, so plain counters do.
class ModuleLifetime {
public:
    void AddObject() { ++objects_; }
    void RemoveObject() { --objects_; }
    void Lock() { ++locks_; }
    /// An unlock without a matching lock is ignored, so that a careless host cannot drive the count below 0.
    void Unlock();

    int ObjectCount() const { return objects_; }
    int LockCount() const { return locks_; }

    /// kOk when neither an object nor a lock is alive, kFalse otherwise.
    HResult CanUnloadNow() const { return objects_ == 0 && locks_ == 0 ? kOk : kFalse; }

    /// Counts one object for its lifetime; an object class holds one as a member.
    class ObjectToken {
    public:
        explicit ObjectToken(ModuleLifetime& lifetime) : lifetime_(lifetime) { lifetime_.AddObject(); }
        ~ObjectToken() { lifetime_.RemoveObject(); }
        ObjectToken(const ObjectToken&) = delete;
        ObjectToken& operator=(const ObjectToken&) = delete;

    private:
        ModuleLifetime& lifetime_;
    };

private:
    int objects_ = 0;
    int locks_ = 0;
};

inline void ModuleLifetime::Unlock() {
    if (locks_ > 0) --locks_;
}

}  // namespace platform::automation
