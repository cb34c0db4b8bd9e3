#pragma once

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/assets/ComponentRegistry.h"

namespace engine {

// Typed reads of a layout component's properties: a missing key gives nothing quietly, a wrong type is
// logged with the owner's name and gives nothing. Also how component types register their reads.
class LayoutProps {
public:
    LayoutProps(const nlohmann::json& p, std::string owner) : p_(p), owner_(std::move(owner)) {}

    std::optional<float> Float(const char* key) const;
    // Integers outside the range of `int` are wrong values, not wrapped ones.
    std::optional<int> Int(const char* key) const;
    std::optional<bool> Bool(const char* key) const;
    std::optional<std::string> String(const char* key) const;
    std::optional<glm::vec2> Vec2(const char* key) const;
    std::optional<glm::vec3> Vec3(const char* key) const;
    std::optional<glm::vec4> Vec4(const char* key) const;
    // An enumeration value between 0 and `count` - 1.
    template <class E>
    std::optional<E> Enum(const char* key, int count) const {
        auto i = Int(key);
        if (!i) return std::nullopt;
        if (*i < 0 || *i >= count) {
            Log::Warning("Layout: \"" + std::string(key) + "\" of " + owner_ + " is out of range");
            return std::nullopt;
        }
        return static_cast<E>(*i);
    }
    // The raw value of a key, when present.
    const nlohmann::json* Raw(const char* key) const;
    const std::string& owner() const { return owner_; }

    // Registers a component type whose properties `read(component, props)` or `read(component, props,
    // context)` applies.
    template <class T, class Read>
    static void Register(const char* type, Read read) {
        ComponentRegistry::Register(
            type, [read](GameObject& owner, const nlohmann::json& props, LayoutContext& context) {
                T& c = owner.AddComponent<T>();
                const LayoutProps p(props, owner.name());
                if constexpr (std::is_invocable_v<const Read&, T&, const LayoutProps&, LayoutContext&>)
                    read(c, p, context);
                else
                    read(c, p);
                return static_cast<Component*>(&c);
            });
    }

    // A reference by path from the owner's object (itself: ".", its parent: "..", and "../x" from there),
    // resolved once the whole layout exists and handed to `apply` as the component `C` on that object (or its
    // transform when `C` is one).
    template <class C, class Owner, class Apply>
    static void Defer(LayoutContext& context, Owner& owner, std::optional<std::string> path, Apply apply) {
        if (!path || path->empty()) return;
        Ref<Owner> live(&owner);
        Ref<Transform> anchor(&owner.transform());
        context.Defer([live, anchor, p = *path, apply] {
            Transform* target = Resolve(anchor.get(), p);
            C* c = target ? Get<C>(*target) : nullptr;
            if (!c) {
                Log::Warning("Layout: nothing fitting at " + p);
                return;
            }
            if (Owner* o = live.get()) apply(*o, c);
        });
    }

private:
    static Transform* Resolve(Transform* from, std::string_view path);
    template <class C>
    static C* Get(Transform& t) {
        if constexpr (std::is_base_of_v<Transform, C>)
            return dynamic_cast<C*>(&t);
        else
            return t.gameObject().GetComponent<C>();
    }
    template <class Check>
    const nlohmann::json* Get(const char* key, const char* what, Check&& ok) const {
        const nlohmann::json* v = Raw(key);
        if (!v) return nullptr;
        if (!ok(*v)) {
            Log::Warning("Layout: \"" + std::string(key) + "\" of " + owner_ + " is not " + what);
            return nullptr;
        }
        return v;
    }

    const nlohmann::json& p_;
    std::string owner_;
};

}  // namespace engine
