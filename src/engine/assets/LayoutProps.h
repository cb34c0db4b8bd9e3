#pragma once

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/Log.h"

namespace engine {

// Typed reads of a layout component's properties: a missing key gives nothing quietly, a wrong type is
// logged with the owner's name and gives nothing.
class LayoutProps {
public:
    LayoutProps(const nlohmann::json& p, std::string owner) : p_(p), owner_(std::move(owner)) {}

    std::optional<float> Float(const char* key) const {
        const auto* v = Get(key, "a number", [](const nlohmann::json& j) { return j.is_number(); });
        return v ? std::optional<float>(v->get<float>()) : std::nullopt;
    }
    std::optional<int> Int(const char* key) const {
        const auto* v = Get(key, "an integer", [](const nlohmann::json& j) {
            return j.is_number_integer() && j.get<int64_t>() >= INT32_MIN && j.get<int64_t>() <= INT32_MAX;
        });
        return v ? std::optional<int>(v->get<int>()) : std::nullopt;
    }
    std::optional<bool> Bool(const char* key) const {
        const auto* v = Get(key, "a bool", [](const nlohmann::json& j) { return j.is_boolean(); });
        return v ? std::optional<bool>(v->get<bool>()) : std::nullopt;
    }
    std::optional<std::string> String(const char* key) const {
        const auto* v = Get(key, "a string", [](const nlohmann::json& j) { return j.is_string(); });
        return v ? std::optional<std::string>(v->get<std::string>()) : std::nullopt;
    }
    std::optional<glm::vec2> Vec2(const char* key) const {
        const auto* v = Get(key, "two numbers", [](const nlohmann::json& j) { return Numbers(j, 2); });
        return v ? std::optional<glm::vec2>(glm::vec2((*v)[0].get<float>(), (*v)[1].get<float>()))
                 : std::nullopt;
    }
    std::optional<glm::vec3> Vec3(const char* key) const {
        const auto* v = Get(key, "three numbers", [](const nlohmann::json& j) { return Numbers(j, 3); });
        if (!v) return std::nullopt;
        return glm::vec3((*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>());
    }
    std::optional<glm::vec4> Vec4(const char* key) const {
        const auto* v = Get(key, "four numbers", [](const nlohmann::json& j) { return Numbers(j, 4); });
        if (!v) return std::nullopt;
        return glm::vec4((*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>(),
                         (*v)[3].get<float>());
    }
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
    const nlohmann::json* Raw(const char* key) const {
        if (!p_.is_object()) return nullptr;
        auto it = p_.find(key);
        return it == p_.end() ? nullptr : &*it;
    }
    const std::string& owner() const { return owner_; }

private:
    static bool Numbers(const nlohmann::json& j, size_t n) {
        if (!j.is_array() || j.size() != n) return false;
        for (const auto& x : j)
            if (!x.is_number()) return false;
        return true;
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
