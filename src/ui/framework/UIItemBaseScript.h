/*
 * Declares the cell's interface: setters for what it shows, switches for tap and drag, and empty
 * handlers, so a subclass overrides just the gestures it needs.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/framework/SmartButton.h"
#include "ui/framework/SmartDrag.h"

// An item cell on a recycled list's cell object: an icon, a text and a progress bar, greyable, whose
// button gestures and drag events arrive at virtual handlers that subclasses override.
class UIItemBaseScript : public engine::Component {
public:
    ~UIItemBaseScript() override;
    // Copies no state: the clone starts with empty references and default values, and its own
    // Awake finds the children. A subclass needs its own override, or cloning it yields a plain
    // UIItemBaseScript.
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<UIItemBaseScript>(); }

    const std::string& icon() const { return m_Icon; }
    void setIcon(const std::string& value);
    std::string text() const;
    void setText(const std::string& value);
    bool gray() const { return m_Gray; }
    void setGray(bool value);
    bool showSlider() const;
    void setShowSlider(bool value);
    float sliderValue() const;
    void setSliderValue(float value);
    bool tapEnabled() const;
    void setTapEnabled(bool value);
    bool dragEnabled() const;
    void setDragEnabled(bool value);

    virtual void Clear();
    virtual void OnBeginDrag() {}
    virtual void OnDragin() {}
    virtual void OnDown(engine::ui::PointerEventData& data) { (void)data; }
    virtual void OnUp() {}
    virtual void OnClick() {}
    virtual void OnDoubleClick() {}
    virtual void OnLongPressStart(engine::ui::PointerEventData& data) { (void)data; }
    virtual void OnLongPressEnd() {}

protected:
    // An override has to call this one, or the icon, text and slider references stay empty.
    void Awake() override;
    // An override has to call this one too, since it removes the tap and drag listeners.
    void OnDestroy() override;

    void AddTapListener();
    void AddDragListener();
    void RemoveTapListener();
    void RemoveDragListener();

    engine::Ref<engine::ui::Image> m_Image;
    engine::Ref<engine::ui::Text> m_Text;
    engine::Ref<engine::ui::Slider> m_Slider;
    // Empty until setDragEnabled is first called, as m_Button is until setTapEnabled; dragEnabled
    // and tapEnabled return false until then.
    engine::Ref<SmartDrag> m_Drag;
    engine::Ref<SmartButton> m_Button;
    bool m_Gray = false;
    std::string m_Icon;
};
