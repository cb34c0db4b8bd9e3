/*
 * Holds what canvas graphics share: finding their canvas, answering pointer hits, marking layout
 * and fading their colour. CrossFadeColor enters a graphic in one shared list, StepFades advances
 * everything in that list, and StopFade takes a graphic out. A graphic's slot must match its index
 * in the list for as long as it fades.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <vector>

#include "engine/Changes.h"
#include "engine/GameObject.h"
#include "engine/Lasting.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::ui {

namespace {
// The graphics with a fade running. Each knows its place, so starting and ending one costs the same for all;
// the list keeps its room, so a warm frame allocates nothing.
std::vector<Graphic*>& Fading() {
    static Lasting<std::vector<Graphic*>> fading;
    return *fading;
}
}  // namespace

Graphic::~Graphic() {
    // The list holds plain pointers, so a graphic has to leave it before it is gone.
    StopFade();
}

const std::shared_ptr<Material>& Graphic::defaultGraphicMaterial() {
    static const std::shared_ptr<Material> material = [] {
        return std::make_shared<Material>("ui-default", "ui-default");
    }();
    return material;
}

Canvas* Graphic::canvas() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        if (const Canvas* c = EnabledCanvasOn(t->gameObject())) return const_cast<Canvas*>(c);
    return nullptr;
}

void Graphic::setRaycastTarget(bool v) {
    if (raycastTarget_ == v) return;
    raycastTarget_ = v;
    // The event system reuses a pointer's hits until this count moves, so without it a resting
    // pointer would keep its old target.
    Changes::Changed();
    MarkCanvasesAbove();
}

RectTransform* Graphic::rectTransform() const {
    return KindCast<RectTransform>(&transform());
}

bool Graphic::Raycast(glm::vec2 screen, const Camera* eventCamera) const {
    const RectTransform* rt = rectTransform();
    if (!rt || !isActiveAndEnabled()) return false;
    if (!RectTransformUtility::RectangleContainsScreenPoint(*rt, screen, eventCamera)) return false;
    return CanvasGroup::AllowsRaycasts(transform());
}

void Graphic::SetLayoutDirty() const {
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

void Graphic::SetRendererColor(const glm::vec4& c) {
    // A fade left running would overwrite this colour at the next step.
    StopFade();
    fade_->current = c;
}

void Graphic::CrossFadeColor(const glm::vec4& target, float duration, bool ignoreTimeScale, bool useAlpha,
                             bool useRgb) {
    if (!useRgb && !useAlpha) return;
    Fade& f = *fade_;
    // Channels not asked for keep their current value: from (1, 1, 1, 0.5) towards (0, 0, 0, 1)
    // with only useRgb, the goal is (0, 0, 0, 0.5).
    glm::vec4 to = f.current;
    if (useRgb) to = glm::vec4(glm::vec3(target), to.a);
    if (useAlpha) to.a = target.a;
    if (to == f.current) {
        StopFade();
        return;
    }
    // Jumping straight to the goal also keeps a zero duration away from the division in StepFade.
    if (duration <= 0.0f || !gameObject().activeInHierarchy()) {
        SetRendererColor(to);
        return;
    }
    f.from = f.current;
    f.to = to;
    f.elapsed = 0.0f;
    f.duration = duration;
    f.ignoreTimeScale = ignoreTimeScale;
    // A graphic already fading keeps its slot and starts over from the colour it has reached, so
    // it is never listed twice.
    if (f.slot == kNotFading) {
        f.slot = Fading().size();
        Fading().push_back(this);
    }
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    CrossFadeColor(glm::vec4(1.0f, 1.0f, 1.0f, alpha), duration, ignoreTimeScale, true, false);
}

void Graphic::StopFade() {
    Fade& f = *fade_;
    if (f.slot == kNotFading) return;
    auto& list = Fading();
    Graphic* last = list.back();
    // The last graphic fills the gap: stopping A in A, B, C leaves C, B. If this graphic is itself
    // the last, the slot is written back to itself, which is why it is cleared only at the end.
    list[f.slot] = last;
    last->fade_->slot = f.slot;
    list.pop_back();
    f.slot = kNotFading;
}

bool Graphic::StepFade(float dt, float unscaledDt) {
    Fade& f = *fade_;
    // A graphic out of the hierarchy holds where it is until it shows again.
    if (!gameObject().activeInHierarchy()) return false;
    f.elapsed += f.ignoreTimeScale ? unscaledDt : dt;
    const float t = std::clamp(f.elapsed / f.duration, 0.0f, 1.0f);
    f.current = f.from + (f.to - f.from) * t;
    return t >= 1.0f;
}

void Graphic::StepFades() {
    auto& list = Fading();
    const float dt = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    // Backwards: a finished fade takes the last one's place, which has been stepped already.
    for (size_t i = list.size(); i-- > 0;) {
        if (i >= list.size()) continue;
        Graphic* g = list[i];
        if (g->StepFade(dt, unscaled)) {
            // Stores the exact goal, as the interpolation can be off by a rounding error.
            g->fade_->current = g->fade_->to;
            g->StopFade();
        }
    }
}

void Graphic::ResetFades() {
    // Slots are cleared along with the list; a stale one would make a later StopFade index into
    // the emptied list.
    for (Graphic* g : Fading()) g->fade_->slot = kNotFading;
    Fading().clear();
}

}  // namespace engine::ui
