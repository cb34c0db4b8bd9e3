#pragma once

#include <memory>

#include "engine/NotCopied.h"
#include "engine/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class ToggleGroup;

// An on/off switch: a click (left button) or a submit flips it while active and interactable; its check
// graphic fades in while on. In a group, switching it on switches the others off.
class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    enum class ToggleTransition { None = 0, Fade = 1 };
    using ToggleEvent = UIEvent<bool>;

    ~Toggle() override;
    std::unique_ptr<Component> Clone() const override;
    void RemapReferences(const CloneMap& copies) override;

    bool isOn() const { return isOn_; }
    void setIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    ToggleGroup* group() const { return group_.get(); }
    void setGroup(ToggleGroup* group);
    Graphic* graphic() const { return graphic_.get(); }
    void setGraphic(Graphic* g);
    ToggleTransition toggleTransition() const { return toggleTransition_; }
    void setToggleTransition(ToggleTransition t) { toggleTransition_ = t; }
    ToggleEvent& onValueChanged() { return *onValueChanged_; }

    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit(BaseEventData& data) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void InternalToggle();
    void PlayEffect(bool instant);
    void SetToggleGroup(ToggleGroup* group, bool setMember);

    bool isOn_ = false;
    ToggleTransition toggleTransition_ = ToggleTransition::Fade;
    // Graphic and group belong to the original's tree; a copy is given its own by the layout.
    Ref<Graphic> graphic_;
    Ref<ToggleGroup> group_;
    NotCopied<ToggleEvent> onValueChanged_;
};

}  // namespace engine::ui
