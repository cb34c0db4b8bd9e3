/*
 * Declares a toggle whose state is private and changes through Set, while its pictures, label and
 * colours are public fields read by PlayEffect. Assigning those fields shows nothing by itself:
 * the new look appears at the next PlayEffect, which a state change, enabling, Start and setGroup
 * all trigger. A group has to be given through setGroup, which also registers the toggle when it
 * is active.
 */
#pragma once

#include <glm/vec4.hpp>
#include <memory>
#include <string>

#include "engine/NotCopied.h"
#include "engine/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

class SmartToggleGroup;

// A tab or switch that reports its index with every change, swaps an on and an off picture and may recolour
// its label. In a group without switch-off, the one that is on stays on when clicked.
class SmartToggle : public engine::ui::Selectable,
                    public engine::ui::IPointerClickHandler,
                    public engine::ui::ISubmitHandler {
public:
    enum class ToggleTransition { None = 0, Fade = 1 };
    using SmartToggleEvent = engine::ui::UIEvent<bool, int>;

    static constexpr float kFadeDuration = 0.1f;

    ~SmartToggle() override;
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<SmartToggle>(*this); }
    void RemapReferences(const engine::CloneMap& copies) override;

    int index = 0;
    ToggleTransition toggleTransition = ToggleTransition::Fade;
    engine::Ref<engine::ui::Graphic> onGraphic;
    engine::Ref<engine::ui::Graphic> offGraphic;
    engine::Ref<engine::ui::Text> textComponent;
    // While this is false, PlayEffect leaves the label's colour alone and the two colours below go
    // unused.
    bool textColorChange = false;
    glm::vec4 textOnColor{1.0f};
    glm::vec4 textOffColor{1.0f};

    SmartToggleEvent& onValueChanged() { return *m_OnValueChanged; }
    bool isOn() const { return m_IsOn; }
    void setIsOn(bool value) { Set(value, true); }
    // An unchanged value returns early, with no fade and no callback.
    void Set(bool value, bool sendCallback = true);
    SmartToggleGroup* group() const { return m_Group.get(); }
    void setGroup(SmartToggleGroup* value);
    std::string text() const;
    void setText(const std::string& value);
    void PlayEffect(bool instant);

    void OnPointerClick(engine::ui::PointerEventData& data) override;
    void OnSubmit(engine::ui::BaseEventData& data) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    // Lets the group's destructor clear m_Group in the toggles still registered.
    friend class SmartToggleGroup;
    void SetToggleGroup(SmartToggleGroup* newGroup, bool setMemberValue);
    void InternalToggle();

    engine::NotCopied<SmartToggleEvent> m_OnValueChanged;
    // Stays set while the toggle is disabled, so that OnEnable can rejoin the same group.
    engine::Ref<SmartToggleGroup> m_Group;
    bool m_IsOn = false;
};
