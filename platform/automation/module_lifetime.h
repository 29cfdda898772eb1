#pragma once

#include "platform/automation/result.h"

namespace platform::automation {

/// Counts what keeps a module loaded: live objects and class-factory locks. A module owns one of these and
/// answers DllCanUnloadNow from it. Everything runs on one thread, so plain counters do.
class ModuleLifetime {
public:
    void addObject() { ++objects_; }
    void removeObject() { --objects_; }
    void lock() { ++locks_; }
    /// An unlock without a matching lock is ignored, so that a careless host cannot drive the count below 0.
    void unlock();

    int objectCount() const { return objects_; }
    int lockCount() const { return locks_; }

    /// kOk when neither an object nor a lock is alive, kFalse otherwise.
    HResult canUnloadNow() const { return objects_ == 0 && locks_ == 0 ? kOk : kFalse; }

    /// Counts one object for its lifetime; an object class holds one as a member.
    class ObjectToken {
    public:
        explicit ObjectToken(ModuleLifetime& lifetime) : lifetime_(lifetime) { lifetime_.addObject(); }
        ~ObjectToken() { lifetime_.removeObject(); }
        ObjectToken(const ObjectToken&) = delete;
        ObjectToken& operator=(const ObjectToken&) = delete;

    private:
        ModuleLifetime& lifetime_;
    };

private:
    int objects_ = 0;
    int locks_ = 0;
};

inline void ModuleLifetime::unlock() {
    if (locks_ > 0) --locks_;
}

}  // namespace platform::automation
