#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Transform;

// Passed to factories while a layout is built: the root of the new tree, and work to run once the whole tree
// exists (references between objects), before anything in it wakes.
class LayoutContext {
public:
    explicit LayoutContext(GameObject& root) : root_(root) {}
    GameObject& root() const { return root_; }
    void Defer(std::function<void()> work) { deferred_.push_back(std::move(work)); }
    void RunDeferred();

private:
    GameObject& root_;
    std::vector<std::function<void()>> deferred_;
};

// Turns the component entries of a layout ({"type": name, "properties": {...}}) into components. Later
// subsystems (the canvas) register their types here.
class ComponentRegistry {
public:
    // Adds the component to the object and applies the properties; null (and the factory logs why) on
    // failure.
    using ComponentFactory = std::function<Component*(GameObject& owner, const nlohmann::json& properties,
                                                      LayoutContext& context)>;
    // Makes the transform of a node, for transform kinds other than the plain one.
    using TransformFactory = std::function<std::unique_ptr<Transform>(const nlohmann::json& properties)>;

    static void Register(const std::string& type, ComponentFactory factory);
    static void RegisterTransform(const std::string& type, TransformFactory factory);
    static bool Has(std::string_view type);
    static bool HasTransform(std::string_view type);

    // Unknown types are logged and skipped.
    static Component* Add(GameObject& owner, std::string_view type, const nlohmann::json& properties,
                          LayoutContext& context);
    static std::unique_ptr<Transform> MakeTransform(std::string_view type, const nlohmann::json& properties);

    // Forgets every registration (tests).
    static void Reset();
};

}  // namespace engine
