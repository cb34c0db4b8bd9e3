#pragma once

#include <memory>

#include "engine/Changes.h"
#include "engine/Component.h"

namespace engine::ui {

class Graphic;

// Shows what lies below its object only inside the shape of the graphic on the object, which itself shows
// only with `showMaskGraphic`; pointers hit nothing below it outside its rect. It works up to the nearest
// canvas that sorts on its own.
class Mask : public Component {
public:
    static constexpr ComponentKind kKind = ComponentKind::Mask;

    Mask() { AddKind(kKind); }
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Mask>(*this); }

    bool showMaskGraphic() const { return showMaskGraphic_; }
    void setShowMaskGraphic(bool v);
    // The graphic giving the shape; without one nothing is masked for drawing.
    Graphic* graphic() const;
    bool MaskEnabled() const;

private:
    bool showMaskGraphic_ = true;
};

// Clips what lies below its object to its rect, for drawing (graphics outside it are culled) and for
// pointers. It works up to the nearest canvas that sorts on its own.
class RectMask2D : public Component {
public:
    static constexpr ComponentKind kKind = ComponentKind::RectMask2D;

    RectMask2D() { AddKind(kKind); }
    std::unique_ptr<Component> Clone() const override { return std::make_unique<RectMask2D>(*this); }
};

}  // namespace engine::ui
