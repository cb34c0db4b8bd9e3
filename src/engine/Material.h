#pragma once

#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/Asset.h"

namespace engine {

class Texture2D;

// What a renderer would draw with: a shader name and its properties. Kept as data; copies are independent.
// As a file (".mat"): {"shader": "UI/Grey", "color": [r, g, b, a], "floats": {"_Name": 1}, "colors": {...}}.
class Material : public Asset {
public:
    explicit Material(std::string name, std::string shader = {})
        : Asset(std::move(name)), shader_(std::move(shader)) {}
    // A copy of another material's shader and properties.
    Material(std::string name, const Material& source);

    // Nothing (with the cause in `error`) when the text is not such a record.
    static std::shared_ptr<Material> Decode(std::string name, std::string_view bytes, std::string& error);

    const std::string& shader() const { return shader_; }
    // The draw order; 2000 is the opaque geometry's.
    int renderQueue() const { return renderQueue_; }
    void setRenderQueue(int queue) { renderQueue_ = queue; }
    void setShader(std::string shader) { shader_ = std::move(shader); }

    // "_MainTex" and "_Color", as every shader names them.
    const std::shared_ptr<Texture2D>& mainTexture() const { return GetTexture("_MainTex"); }
    void setMainTexture(std::shared_ptr<Texture2D> texture) { SetTexture("_MainTex", std::move(texture)); }
    glm::vec4 color() const { return GetColor("_Color"); }
    void setColor(const glm::vec4& c) { SetColor("_Color", c); }

    bool HasProperty(const std::string& name) const {
        return floats_.count(name) || colors_.count(name) || textures_.count(name);
    }
    float GetFloat(const std::string& name) const {
        auto it = floats_.find(name);
        return it == floats_.end() ? 0.0f : it->second;
    }
    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    // A missing colour reads as opaque white.
    glm::vec4 GetColor(const std::string& name) const {
        auto it = colors_.find(name);
        return it == colors_.end() ? glm::vec4(1.0f) : it->second;
    }
    void SetColor(const std::string& name, const glm::vec4& value) { colors_[name] = value; }
    const std::shared_ptr<Texture2D>& GetTexture(const std::string& name) const;
    void SetTexture(const std::string& name, std::shared_ptr<Texture2D> texture) {
        textures_[name] = std::move(texture);
    }

private:
    std::string shader_;
    int renderQueue_ = 2000;
    std::map<std::string, float> floats_;
    std::map<std::string, glm::vec4> colors_;
    std::map<std::string, std::shared_ptr<Texture2D>> textures_;
};

}  // namespace engine
