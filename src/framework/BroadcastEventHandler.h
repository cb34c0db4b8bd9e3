#pragma once

#include <cstring>
#include <memory>
#include <type_traits>

#include "framework/Args.h"

// A handler of the event bus: an object and one of its member functions taking the argument array. Two
// handlers are equal when they call the same member function on the same object, so Unregister finds the
// one that was registered. Bound to a shared_ptr, the handler holds the object weakly and is skipped once
// the object is gone; bound to a raw pointer, the subscriber unregisters before it dies.
class BroadcastEventHandler {
public:
    using Function = void (*)(const Args&);

    BroadcastEventHandler() = default;

    template <typename T, typename Method>
    requires std::is_member_function_pointer_v<Method> BroadcastEventHandler(T* object, Method method) {
        static_assert(std::is_invocable_v<Method, T*, const Args&>, "a handler takes const Args&");
        static_assert(sizeof(Method) <= sizeof(method_), "member function pointer too large");
        object_ = const_cast<void*>(static_cast<const void*>(object));
        std::memcpy(method_, &method, sizeof(Method));
        invoke_ = &InvokeMember<T, Method>;
        type_ = &TypeTag<T>::tag;
    }

    template <typename T, typename Method>
    requires std::is_member_function_pointer_v<Method> BroadcastEventHandler(const std::shared_ptr<T>& object,
                                                                             Method method)
        : BroadcastEventHandler(object.get(), method) {
        guard_ = object;
        guarded_ = true;
    }

    BroadcastEventHandler(Function function) {
        std::memcpy(method_, &function, sizeof(Function));
        invoke_ = &InvokeFunction;
        type_ = &TypeTag<void>::tag;
    }

    bool IsNull() const { return invoke_ == nullptr; }
    // False once the object of a shared binding is gone.
    bool IsAlive() const { return !guarded_ || !guard_.expired(); }

    void operator()(const Args& args) const {
        if (!invoke_) return;
        if (!guarded_) {
            invoke_(object_, method_, args);
            return;
        }
        // Hold the object for the length of the call.
        if (auto keep = guard_.lock()) invoke_(object_, method_, args);
    }

    bool operator==(const BroadcastEventHandler& other) const {
        return object_ == other.object_ && type_ == other.type_ && invoke_ == other.invoke_ &&
               std::memcmp(method_, other.method_, sizeof(method_)) == 0;
    }

private:
    template <typename T>
    struct TypeTag {
        static inline const char tag = 0;
    };
    using Invoker = void (*)(void* object, const unsigned char* method, const Args& args);

    template <typename T, typename Method>
    static void InvokeMember(void* object, const unsigned char* method, const Args& args) {
        Method m;
        std::memcpy(&m, method, sizeof(Method));
        (static_cast<T*>(object)->*m)(args);
    }
    static void InvokeFunction(void*, const unsigned char* method, const Args& args) {
        Function f;
        std::memcpy(&f, method, sizeof(Function));
        f(args);
    }

    void* object_ = nullptr;
    alignas(void*) unsigned char method_[2 * sizeof(void*)] = {};
    Invoker invoke_ = nullptr;
    const char* type_ = nullptr;
    std::weak_ptr<const void> guard_;
    bool guarded_ = false;
};
