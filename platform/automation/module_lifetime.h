#pragma once

#include "platform/automation/result.h"

namespace automation {

/// Counts what keeps a module loaded: live objects and class-factory locks. A module owns one of these and
/// answers DllCanUnloadNow from it. Everything runs on one thread, so plain counters do.
class ModuleLifetime {
public:
    void addObject() { ++m_objects; }
    void removeObject() { --m_objects; }
    void lock() { ++m_locks; }
    /// An unlock without a matching lock is ignored, so that a careless host cannot drive the count below 0.
    void unlock();

    int objectCount() const { return m_objects; }
    int lockCount() const { return m_locks; }

    /// kOk when neither an object nor a lock is alive, kFalse otherwise.
    HResult canUnloadNow() const { return m_objects == 0 && m_locks == 0 ? kOk : kFalse; }

    /// Counts one object for its lifetime; an object class holds one as a member.
    class ObjectToken {
    public:
        explicit ObjectToken(ModuleLifetime& lifetime) : m_lifetime(lifetime) { m_lifetime.addObject(); }
        ~ObjectToken() { m_lifetime.removeObject(); }
        ObjectToken(const ObjectToken&) = delete;
        ObjectToken& operator=(const ObjectToken&) = delete;

    private:
        ModuleLifetime& m_lifetime;
    };

private:
    int m_objects = 0;
    int m_locks = 0;
};

inline void ModuleLifetime::unlock()
{
    if (m_locks > 0)
        --m_locks;
}

}  // namespace automation
