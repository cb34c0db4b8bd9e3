/*
 * Keeps two process-wide tables from type name to factory, one for components and one for
 * transforms, which a layout consults for each node it builds. An unknown component type yields
 * null and is left out, but an unknown transform type yields a plain one, so MakeTransform does
 * not return null. LayoutContext queues work during the build and runs it in the order it was
 * deferred.
 */
#include "engine/assets/ComponentRegistry.h"

#include <map>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"

namespace engine {

namespace {

// std::less<> lets a string_view be looked up without making a string of it.
struct Registrations {
    std::map<std::string, ComponentRegistry::ComponentFactory, std::less<>> components;
    std::map<std::string, ComponentRegistry::TransformFactory, std::less<>> transforms;
};

Registrations& State() {
    static Registrations state;
    return state;
}

}  // namespace

void LayoutContext::RunDeferred() {
    // Deferred work may defer more; run until none is left.
    for (std::size_t i = 0; i < deferred_.size(); ++i) {
        // Moved out before the call: work that defers more may make the vector reallocate, which
        // would destroy the function while it runs. The loop goes by index for the same reason.
        auto work = std::move(deferred_[i]);
        work();
    }
    deferred_.clear();
}

void ComponentRegistry::Register(const std::string& type, ComponentFactory factory) {
    State().components[type] = std::move(factory);
}

void ComponentRegistry::RegisterTransform(const std::string& type, TransformFactory factory) {
    State().transforms[type] = std::move(factory);
}

bool ComponentRegistry::Has(std::string_view type) {
    return State().components.find(type) != State().components.end();
}

bool ComponentRegistry::HasTransform(std::string_view type) {
    // The plain type is built in and has no table entry. MakeTransform answers it before looking
    // there, so a factory registered as "Transform" is not used.
    return type == "Transform" || State().transforms.find(type) != State().transforms.end();
}

Component* ComponentRegistry::Add(GameObject& owner, std::string_view type, const nlohmann::json& properties,
                                  LayoutContext& context) {
    const auto it = State().components.find(type);
    if (it == State().components.end()) {
        Log::Warning("Layout: unknown component type '" + std::string(type) + "' on " + owner.name() +
                     " skipped");
        return nullptr;
    }
    return it->second(owner, properties, context);
}

std::unique_ptr<Transform> ComponentRegistry::MakeTransform(std::string_view type,
                                                            const nlohmann::json& properties) {
    if (type.empty() || type == "Transform") return std::make_unique<Transform>();
    const auto it = State().transforms.find(type);
    if (it == State().transforms.end()) {
        Log::Warning("Layout: unknown transform type '" + std::string(type) + "', a plain transform is used");
        return std::make_unique<Transform>();
    }
    auto transform = it->second(properties);
    // A factory may fail with null; the node still gets a transform.
    return transform ? std::move(transform) : std::make_unique<Transform>();
}

void ComponentRegistry::Reset() {
    State() = Registrations{};
}

}  // namespace engine
