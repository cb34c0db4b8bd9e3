/*
 * Builds materials from JSON text or from another material, and looks up their textures. Decode
 * fills a fresh material section by section and returns null with a message in the error string at
 * the first value of the wrong type, so a half-read material never reaches the caller. Absent
 * sections keep their defaults, and keys it does not look for are ignored.
 */
#include "engine/Material.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Texture2D.h"

namespace engine {

namespace {
// On failure `out` may already hold the leading components, so callers use it only when this
// returns true.
bool ReadColor(const nlohmann::json& v, glm::vec4& out) {
    if (!v.is_array() || v.size() != 4) return false;
    for (size_t i = 0; i < 4; ++i) {
        if (!v[i].is_number()) return false;
        out[static_cast<int>(i)] = v[i].get<float>();
    }
    return true;
}
}  // namespace

// The property maps are duplicated, but their texture entries point at the same Texture2D objects
// as the source.
Material::Material(std::string name, const Material& source)
    : Asset(std::move(name)),
      shader_(source.shader_),
      renderQueue_(source.renderQueue_),
      floats_(source.floats_),
      colors_(source.colors_),
      textures_(source.textures_) {}

// Returns a reference, so a missing name needs a null pointer that outlives the call.
const std::shared_ptr<Texture2D>& Material::GetTexture(const std::string& name) const {
    static const std::shared_ptr<Texture2D> none;
    auto it = textures_.find(name);
    return it == textures_.end() ? none : it->second;
}

std::shared_ptr<Material> Material::Decode(std::string name, std::string_view bytes, std::string& error) {
    // The false argument turns off exceptions: malformed text gives a discarded value, which is
    // tested below.
    const auto doc = nlohmann::json::parse(bytes, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "a material is a JSON object";
        return nullptr;
    }
    auto material = std::make_shared<Material>(std::move(name));
    if (auto it = doc.find("shader"); it != doc.end()) {
        if (!it->is_string()) return (error = "\"shader\" is not a string"), nullptr;
        material->shader_ = it->get<std::string>();
    }
    if (auto it = doc.find("color"); it != doc.end()) {
        glm::vec4 c;
        if (!ReadColor(*it, c)) return (error = "\"color\" is not four numbers"), nullptr;
        material->setColor(c);
    }
    if (auto it = doc.find("floats"); it != doc.end()) {
        if (!it->is_object()) return (error = "\"floats\" is not an object"), nullptr;
        for (const auto& [key, value] : it->items()) {
            if (!value.is_number()) return (error = "float \"" + key + "\" is not a number"), nullptr;
            material->floats_[key] = value.get<float>();
        }
    }
    // Read after "color", so a "_Color" entry here replaces the value set there.
    if (auto it = doc.find("colors"); it != doc.end()) {
        if (!it->is_object()) return (error = "\"colors\" is not an object"), nullptr;
        for (const auto& [key, value] : it->items()) {
            glm::vec4 c;
            if (!ReadColor(value, c)) return (error = "colour \"" + key + "\" is not four numbers"), nullptr;
            material->colors_[key] = c;
        }
    }
    return material;
}

}  // namespace engine
