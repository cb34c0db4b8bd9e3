/*
 * Reads typed values out of a layout's JSON. Each getter gives Get a key, a description of the
 * expected type and a test for it, and converts only what Get returns; a null becomes an empty
 * optional. Resolve is separate and turns a relative path into a transform.
 */
#include "engine/ui/LayoutProps.h"

namespace engine::ui {

using nlohmann::json;

std::optional<float> LayoutProps::Float(const char* key) const {
    const json* v = Get(key, "a number", [](const json& j) { return j.is_number(); });
    return v ? std::optional<float>(v->get<float>()) : std::nullopt;
}

std::optional<int> LayoutProps::Int(const char* key) const {
    // Tests how the number is written, not its value: 2 is accepted, 2.0 is not.
    const json* v = Get(key, "an integer", [](const json& j) { return j.is_number_integer(); });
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
    // Numbers has checked the length and the elements, so the indexing below stays in range.
    const json* v = Get(key, "two numbers", [](const json& j) { return Numbers(j, 2); });
    return v ? std::optional<glm::vec2>(glm::vec2((*v)[0].get<float>(), (*v)[1].get<float>())) : std::nullopt;
}

std::optional<glm::vec4> LayoutProps::Vec4(const char* key) const {
    const json* v = Get(key, "four numbers", [](const json& j) { return Numbers(j, 4); });
    if (!v) return std::nullopt;
    return glm::vec4((*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>(), (*v)[3].get<float>());
}

// Climbs one parent for each leading "..", then leaves the rest to Find: "../../A/B" looks for
// "A/B" from the grandparent, and ".." alone gives the parent. Climbing past the top gives null.
Transform* LayoutProps::Resolve(Transform* from, std::string_view path) {
    while (from && path.starts_with("..")) {
        from = from->parent();
        path.remove_prefix(path.size() > 2 && path[2] == '/' ? 3 : 2);
    }
    if (!from || path.empty() || path == ".") return from;
    return from->Find(path);
}

bool LayoutProps::Numbers(const json& j, size_t n) {
    if (!j.is_array() || j.size() != n) return false;
    for (const auto& x : j)
        if (!x.is_number()) return false;
    return true;
}

}  // namespace engine::ui
