/*
 * Declares a dropdown that adds two arrow references and a fade setting to the engine's dropdown.
 * The protected overrides hook the base class's list creation and removal, and both call
 * RefreshGraphics, which fades one arrow in and the other out.
 */
#pragma once

#include <memory>

#include "engine/Ref.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"

// A dropdown that shows its down arrow while the list is open and its up arrow while it is closed.
class SmartDropdown : public engine::ui::Dropdown {
public:
    enum class DropdownTransition { None = 0, Fade = 1 };
    static constexpr float kFadeDuration = 0.1f;

    // Copying takes the arrow references as they are, so RemapReferences has to point them at the
    // copied objects afterwards.
    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<SmartDropdown>(*this);
    }
    void RemapReferences(const engine::CloneMap& copies) override;

    DropdownTransition dropdownTransition() const { return m_DropdownTransition; }
    void setDropdownTransition(DropdownTransition t) { m_DropdownTransition = t; }
    engine::ui::Graphic* downGraphic() const { return m_DownGraphic.get(); }
    void setDownGraphic(engine::ui::Graphic* g) { m_DownGraphic = engine::Ref<engine::ui::Graphic>(g); }
    engine::ui::Graphic* upGraphic() const { return m_UpGraphic.get(); }
    void setUpGraphic(engine::ui::Graphic* g) { m_UpGraphic = engine::Ref<engine::ui::Graphic>(g); }

    // Either arrow may be unset; the other one is still updated.
    void RefreshGraphics(bool isDown);

protected:
    void Awake() override;
    engine::GameObject& CreateDropdownList(engine::GameObject& templateObject) override;
    void DestroyDropdownList(engine::GameObject& list) override;

private:
    DropdownTransition m_DropdownTransition = DropdownTransition::Fade;
    engine::Ref<engine::ui::Graphic> m_DownGraphic;
    engine::Ref<engine::ui::Graphic> m_UpGraphic;
};
