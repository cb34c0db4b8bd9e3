/*
 * Swaps two arrow pictures as the dropdown list opens and closes. Awake shows the closed state,
 * and the create and destroy hooks call RefreshGraphics alongside the base class's own work.
 */
#include "ui/framework/SmartDropdown.h"

#include "engine/CloneMap.h"

void SmartDropdown::RemapReferences(const engine::CloneMap& copies) {
    Dropdown::RemapReferences(copies);
    // Without these two lines a clone would go on fading the original's arrows.
    copies.Remap(m_DownGraphic);
    copies.Remap(m_UpGraphic);
}

void SmartDropdown::Awake() {
    Dropdown::Awake();
    RefreshGraphics(false);
}

void SmartDropdown::RefreshGraphics(bool isDown) {
    // A zero duration makes the swap immediate when the transition is None.
    const float duration = m_DropdownTransition == DropdownTransition::Fade ? kFadeDuration : 0.0f;
    if (engine::ui::Graphic* g = m_DownGraphic.get()) g->CrossFadeAlpha(isDown ? 1.0f : 0.0f, duration, true);
    if (engine::ui::Graphic* g = m_UpGraphic.get()) g->CrossFadeAlpha(isDown ? 0.0f : 1.0f, duration, true);
}

engine::GameObject& SmartDropdown::CreateDropdownList(engine::GameObject& templateObject) {
    RefreshGraphics(true);
    return Dropdown::CreateDropdownList(templateObject);
}

void SmartDropdown::DestroyDropdownList(engine::GameObject& list) {
    Dropdown::DestroyDropdownList(list);
    RefreshGraphics(false);
}
