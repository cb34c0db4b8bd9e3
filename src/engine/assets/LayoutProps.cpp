/*
 * Reads typed values out of one component's JSON properties and resolves relative paths between
 * transforms. Each typed getter hands `Get` a key, a phrase for the log and a check; only a value
 * that passed the check comes back as a pointer, so the conversion after it cannot meet a wrong
 * type. The vector getters go through `Numbers` and then `At`.
 */
#include "engine/assets/LayoutProps.h"

#include <cstdint>
#include <limits>

namespace engine {

using nlohmann::json;

namespace {

// The length must match exactly, which is what lets the vector getters call `At` with fixed
// indexes.
bool Numbers(const json& j, size_t n) {
    if (!j.is_array() || j.size() != n) return false;
    for (const auto& x : j)
        if (!x.is_number()) return false;
    return true;
}

bool IsInt(const json& j) {
    constexpr int64_t low = std::numeric_limits<int>::min();
    constexpr int64_t high = std::numeric_limits<int>::max();
    // Unsigned values are compared as `uint64_t` first, because one above the `int64_t` range
    // would wrap if read as signed. 3000000000 is refused here, while -5 goes on to the signed
    // test.
    if (j.is_number_unsigned()) return j.get<uint64_t>() <= static_cast<uint64_t>(high);
    return j.is_number_integer() && j.get<int64_t>() >= low && j.get<int64_t>() <= high;
}

float At(const json& j, size_t i) {
    return j[i].get<float>();
}

}  // namespace

std::optional<float> LayoutProps::Float(const char* key) const {
    const json* v = Get(key, "a number", [](const json& j) { return j.is_number(); });
    return v ? std::optional<float>(v->get<float>()) : std::nullopt;
}

std::optional<int> LayoutProps::Int(const char* key) const {
    const json* v = Get(key, "an integer", IsInt);
    return v ? std::optional<int>(v->get<int>()) : std::nullopt;
}

std::optional<bool> LayoutProps::Bool(const char* key) const {
    const json* v = Get(key, "a bool", [](const json& j) { return j.is_boolean(); });
    return v ? std::optional<bool>(v->get<bool>()) : std::nullopt;
}

std::optional<std::string> LayoutProps::String(const char* key) const {
    const json* v = Get(key, "a string", [](const json& j) { return j.is_string(); });
    return v ? std::optional<std::string>(v->get<std::string>()) : std::nullopt;
}

std::optional<glm::vec2> LayoutProps::Vec2(const char* key) const {
    const json* v = Get(key, "two numbers", [](const json& j) { return Numbers(j, 2); });
    if (!v) return std::nullopt;
    return glm::vec2(At(*v, 0), At(*v, 1));
}

std::optional<glm::vec3> LayoutProps::Vec3(const char* key) const {
    const json* v = Get(key, "three numbers", [](const json& j) { return Numbers(j, 3); });
    if (!v) return std::nullopt;
    return glm::vec3(At(*v, 0), At(*v, 1), At(*v, 2));
}

std::optional<glm::vec4> LayoutProps::Vec4(const char* key) const {
    const json* v = Get(key, "four numbers", [](const json& j) { return Numbers(j, 4); });
    if (!v) return std::nullopt;
    return glm::vec4(At(*v, 0), At(*v, 1), At(*v, 2), At(*v, 3));
}

const json* LayoutProps::Raw(const char* key) const {
    if (!p_.is_object()) return nullptr;
    const auto it = p_.find(key);
    return it == p_.end() ? nullptr : &*it;
}

// Each leading ".." climbs one parent: "../x" drops three characters and leaves "x" for `Find`,
// while ".." drops two and returns the parent itself. Climbing past a root gives null.
Transform* LayoutProps::Resolve(Transform* from, std::string_view path) {
    while (from && path.starts_with("..")) {
        from = from->parent();
        path.remove_prefix(path.size() > 2 && path[2] == '/' ? 3 : 2);
    }
    if (!from || path.empty() || path == ".") return from;
    return from->Find(path);
}

}  // namespace engine
