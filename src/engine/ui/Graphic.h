#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Material.h"

namespace engine {
class Texture2D;
}

namespace engine::ui {

class Canvas;
class RectTransform;

// Something a canvas shows: a colour and a material over its rect, and a raycast target for pointers.
class Graphic : public Component {
public:
    static constexpr ComponentKind kKind = ComponentKind::Graphic;

    const glm::vec4& color() const { return color_; }
    void setColor(const glm::vec4& c) { color_ = c; }
    // The material set on this graphic, or its default one when none is set.
    std::shared_ptr<Material> material() const { return material_ ? material_ : defaultMaterial(); }
    // Null goes back to the default material.
    void setMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }
    bool hasCustomMaterial() const { return material_ != nullptr; }
    virtual std::shared_ptr<Material> defaultMaterial() const { return defaultGraphicMaterial(); }
    static const std::shared_ptr<Material>& defaultGraphicMaterial();
    virtual std::shared_ptr<Texture2D> mainTexture() const { return nullptr; }

    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool v);

    // The nearest enabled canvas at or above this object.
    Canvas* canvas() const;
    RectTransform* rectTransform() const;
    // Whether a pointer at `screen`, seen through `eventCamera`, hits this graphic: inside its rect and not
    // blocked by a canvas group.
    virtual bool Raycast(glm::vec2 screen, const Camera* eventCamera) const;

protected:
    Graphic() { AddKind(kKind); }

private:
    glm::vec4 color_{1.0f};
    std::shared_ptr<Material> material_;
    bool raycastTarget_ = true;
};

}  // namespace engine::ui
