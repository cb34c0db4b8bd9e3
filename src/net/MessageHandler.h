#pragma once

#include <cstring>
#include <memory>
#include <type_traits>

// A typed reply handler: an object and one of its member functions taking the record, or a plain function.
// Two handlers are equal when they call the same function on the same object, so UnRegister finds the one
// that was registered. Bound to a shared_ptr, the handler holds the object weakly and does nothing once the
// object is gone; bound to a raw pointer, the subscriber unregisters before it dies.
template <class T>
class MessageHandler {
public:
    using Function = void (*)(const T&);

    MessageHandler() = default;

    template <class U, class Method>
    requires std::is_member_function_pointer_v<Method> MessageHandler(U* object, Method method) {
        static_assert(std::is_invocable_v<Method, U*, const T&>, "a reply handler takes const T&");
        static_assert(sizeof(Method) <= sizeof(method_), "member function pointer too large");
        object_ = const_cast<void*>(static_cast<const void*>(object));
        std::memcpy(method_, &method, sizeof(Method));
        invoke_ = &InvokeMember<U, Method>;
    }

    template <class U, class Method>
    requires std::is_member_function_pointer_v<Method> MessageHandler(const std::shared_ptr<U>& object,
                                                                      Method method)
        : MessageHandler(object.get(), method) {
        guard_ = object;
        guarded_ = true;
    }

    MessageHandler(Function function) {
        std::memcpy(method_, &function, sizeof(Function));
        invoke_ = &InvokeFunction;
    }

    bool IsNull() const { return invoke_ == nullptr; }

    void operator()(const T& message) const {
        if (invoke_ == nullptr) {
            return;
        }
        if (!guarded_) {
            invoke_(object_, method_, message);
            return;
        }
        if (const auto keep = guard_.lock()) {
            invoke_(object_, method_, message);
        }
    }

    bool operator==(const MessageHandler& other) const {
        return object_ == other.object_ && invoke_ == other.invoke_ &&
               std::memcmp(method_, other.method_, sizeof(method_)) == 0;
    }

private:
    using Invoker = void (*)(void* object, const unsigned char* method, const T& message);

    template <class U, class Method>
    static void InvokeMember(void* object, const unsigned char* method, const T& message) {
        Method m;
        std::memcpy(&m, method, sizeof(Method));
        (static_cast<U*>(object)->*m)(message);
    }
    static void InvokeFunction(void*, const unsigned char* method, const T& message) {
        Function f;
        std::memcpy(&f, method, sizeof(Function));
        f(message);
    }

    void* object_ = nullptr;
    alignas(void*) unsigned char method_[2 * sizeof(void*)] = {};
    Invoker invoke_ = nullptr;
    std::weak_ptr<const void> guard_;
    bool guarded_ = false;
};
