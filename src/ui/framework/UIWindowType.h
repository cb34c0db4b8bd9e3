#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

#include "ui/framework/UIWindow.h"

// A window type as the window manager addresses it: the class's identity, its printable name, and, for
// classes derived from UIWindow, how to construct one from its layout path.
class UIWindowType {
public:
    using Factory = std::function<std::shared_ptr<UIWindow>(const std::string& path)>;

    template <class T>
    static const UIWindowType& Of();

    std::type_index id() const { return id_; }
    const std::string& name() const { return name_; }
    bool isWindow() const { return static_cast<bool>(factory_); }
    // A new window constructed with the path (null for a type that is not a window).
    std::shared_ptr<UIWindow> Create(const std::string& path) const {
        return factory_ ? factory_(path) : nullptr;
    }

    bool operator==(const UIWindowType& other) const { return id_ == other.id_; }

    // The class name without namespaces, as the log lines print it.
    static std::string NameOf(const std::type_info& type);

private:
    UIWindowType(std::type_index id, std::string name, Factory factory)
        : id_(id), name_(std::move(name)), factory_(std::move(factory)) {}

    std::type_index id_;
    std::string name_;
    Factory factory_;
};

template <class T>
const UIWindowType& UIWindowType::Of() {
    static const UIWindowType type = [] {
        Factory factory;
        if constexpr (std::is_base_of_v<UIWindow, T> && std::is_constructible_v<T, std::string>)
            factory = [](const std::string& path) -> std::shared_ptr<UIWindow> {
                return UIWidget::Create<T>(path);
            };
        return UIWindowType(std::type_index(typeid(T)), NameOf(typeid(T)), std::move(factory));
    }();
    return type;
}
