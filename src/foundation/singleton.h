#pragma once

#include <mutex>

class ISingleton {
public:
    virtual ~ISingleton() = default;
};

void RegisterSingleton(ISingleton* instance);
void UnregisterSingleton(ISingleton* instance);
// Deletes the registered singletons, the oldest first. For the unload, when no other thread is left to use them.
void DeleteAllSingletons();

// Makes a T on first use, from any thread, and keeps it until Destroy or the unload. T derives from this class and, if
// its constructor is private, befriends it.
template <class T>
class SingletonTemplate : public ISingleton {
public:
    // Null when the construction threw; the next call tries again.
    static T* Instance() noexcept {
        const std::lock_guard lock(s_lock);
        if (!s_instance) {
            try {
                s_instance = new T;
                RegisterSingleton(static_cast<SingletonTemplate*>(s_instance));
            } catch (...) {
                // The log is a singleton too, so there is nobody to tell.
            }
        }
        return s_instance;
    }

    // Null when there is none; makes none.
    static T* ExistingInstance() {
        const std::lock_guard lock(s_lock);
        return s_instance;
    }

    // The caller sees to it that no other thread still uses the instance.
    static void Destroy() {
        const std::lock_guard lock(s_lock);
        delete static_cast<SingletonTemplate*>(s_instance);
    }

protected:
    SingletonTemplate() = default;
    ~SingletonTemplate() override {
        const std::lock_guard lock(s_lock);
        UnregisterSingleton(this);
        if (static_cast<SingletonTemplate*>(s_instance) == this)
            s_instance = nullptr;
    }

private:
    static inline std::recursive_mutex s_lock;
    static inline T* s_instance = nullptr;
};
