#pragma once

#include <cstddef>
#include <glm/glm.hpp>
#include <memory>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/NotCopied.h"

namespace engine {
class Texture2D;
}

namespace engine::ui {

class Canvas;
class RectTransform;

// Something a canvas shows: a colour and a material over its rect, and a raycast target for pointers. What
// is drawn is the colour times the renderer colour, which cross-fades move towards a target over a duration
// (stepped by the frame, in scaled or unscaled time) without touching the colour itself.
class Graphic : public Component {
public:
    static constexpr ComponentKind kKind = ComponentKind::Graphic;

    ~Graphic() override;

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

    // The colour the renderer multiplies in; white until a fade moves it.
    const glm::vec4& rendererColor() const { return fade_->current; }
    void SetRendererColor(const glm::vec4& c);
    // The colour drawn: the colour times the renderer colour.
    glm::vec4 drawnColor() const { return color_ * fade_->current; }
    // Fades the renderer colour (its alpha only with `useAlpha` and not `useRgb`, say) to `target` over
    // `duration` seconds, unscaled when `ignoreTimeScale`. A duration of 0, or an inactive graphic, sets it
    // at once; a new fade replaces a running one from where it stands.
    void CrossFadeColor(const glm::vec4& target, float duration, bool ignoreTimeScale, bool useAlpha,
                        bool useRgb = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    bool isFading() const { return fade_->slot != kNotFading; }
    // Steps every running fade by the frame (the canvas update's call).
    static void StepFades();
    static void ResetFades();

    // The nearest enabled canvas at or above this object.
    Canvas* canvas() const;
    RectTransform* rectTransform() const;
    // Whether a pointer at `screen`, seen through `eventCamera`, hits this graphic: inside its rect and not
    // blocked by a canvas group.
    virtual bool Raycast(glm::vec2 screen, const Camera* eventCamera) const;

    // What a layout reads of the graphic: the size it would take, 0 when it has none of its own.
    virtual float preferredWidth() const { return 0.0f; }
    virtual float preferredHeight() const { return 0.0f; }

protected:
    Graphic() { AddKind(kKind); }
    // What changes the graphic's preferred size calls: the layout above it runs again.
    void SetLayoutDirty() const;

private:
    static constexpr size_t kNotFading = static_cast<size_t>(-1);
    struct Fade {
        glm::vec4 current{1.0f};
        glm::vec4 from{1.0f};
        glm::vec4 to{1.0f};
        float elapsed = 0.0f;
        float duration = 0.0f;
        bool ignoreTimeScale = true;
        size_t slot = kNotFading;  // place in the list of running fades
    };
    void StopFade();
    // True when the fade reached its end.
    bool StepFade(float dt, float unscaledDt);

    glm::vec4 color_{1.0f};
    std::shared_ptr<Material> material_;
    bool raycastTarget_ = true;
    // A copy starts white and still.
    NotCopied<Fade> fade_;
};

}  // namespace engine::ui
