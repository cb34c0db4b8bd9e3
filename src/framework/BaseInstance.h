#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "framework/SingletonRegistry.h"

// The lazily created single instance of T (T derives from BaseInstance<T>). T's constructor may use other
// singletons for the first time; those are created there, before T is stored.
template <typename T>
class BaseInstance {
public:
    static T& Instance() {
        if (m_Instance) return *m_Instance;
        if (m_Creating) {
            throw std::logic_error(std::string("BaseInstance: ") + typeid(T).name() +
                                   " used inside its own constructor");
        }
        m_Creating = true;
        try {
            auto created = std::make_unique<T>();
            m_Creating = false;
            // A constructor that cleared or created this very holder is a programming error; keep the newest.
            m_Instance = std::move(created);
        } catch (...) {
            m_Creating = false;
            throw;
        }
        SingletonRegistry::Added(&ClearInstance);
        return *m_Instance;
    }

    static bool HasInstance() { return m_Instance != nullptr; }

    // Drops the instance; the next Instance() makes a new one. From inside a member of T this must be the
    // last thing that member does, since it destroys the object it runs on.
    static void ClearInstance() {
        if (!m_Instance) return;
        SingletonRegistry::Removed(&ClearInstance);
        std::unique_ptr<T> dropped = std::move(m_Instance);
        dropped.reset();
    }

protected:
    BaseInstance() = default;
    ~BaseInstance() = default;
    BaseInstance(const BaseInstance&) = delete;
    BaseInstance& operator=(const BaseInstance&) = delete;

private:
    static inline std::unique_ptr<T> m_Instance;
    static inline bool m_Creating = false;
};
