#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"
#include "game/ItemDragType.h"
#include "ui/framework/SmartButton.h"
#include "ui/framework/SmartDrag.h"
#include "ui/framework/UIWidget.h"

// One item slot of a grid, built over a child of its panel's layout. It draws what its owner sets and turns
// taps, double taps, long presses, drags and drops into callbacks carrying its bag kind and index; it knows
// nothing about bags. Every setter redraws only what changed, so owners may set everything on each refresh.
class UIItem : public UIWidget {
public:
    using SelectEvent = engine::ui::UIEvent<ItemDragType, int, bool>;
    using UIItemEvent = engine::ui::UIEvent<ItemDragType, int>;
    using LongPressEvent = engine::ui::UIEvent<ItemDragType, int, engine::ui::PointerEventData&>;

    explicit UIItem(engine::Transform* transform) : UIWidget(transform) {}
    ~UIItem() override;

    // The most recently selected slot of the whole interface; null at start and once that slot is gone.
    static UIItem* selectedItem();

    // Owners add handlers and remove them all when they detach.
    SelectEvent onSelect;
    UIItemEvent onDoubleClick;
    UIItemEvent onBeginDrag;
    UIItemEvent onDragin;
    LongPressEvent onLongPressStart;
    UIItemEvent onLongPressEnd;

    ItemDragType type = ItemDragType::Unknow;
    int index = 0;

    const std::string& icon() const { return m_Icon; }
    void setIcon(const std::string& value);
    const std::string& text() const { return m_TxtStr; }
    void setText(const std::string& value);
    bool gray() const { return m_Gray; }
    void setGray(bool value);
    bool enabled() const { return m_Enabled; }
    void setEnabled(bool value);
    bool dragEnabled() const { return m_DragEnabled; }
    void setDragEnabled(bool value);
    bool tapEnabled() const { return m_TapEnabled; }
    void setTapEnabled(bool value);
    bool selected() const { return m_Selected; }
    void setSelected(bool value);
    bool showSlider() const { return m_ShowSlider; }
    void setShowSlider(bool value);
    float sliderValue() const { return m_SliderValue; }
    void setSliderValue(float value);

    virtual void Clear();
    // Drops every owner's handler from all six callbacks: what an owner does when it detaches.
    void RemoveCallbacks();
    virtual void SyncGray();
    // Raises onSelect without touching the selection.
    void OnValueChanged(bool value);

protected:
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnDestroy() override;

    engine::ui::Image* iconImage() const { return m_Image.get(); }

private:
    void SyncIcon();
    void SyncText();
    void SyncShowSlider();
    void SyncSliderValue();
    void SyncSelected();
    void SyncDragEnabled();
    void SyncTapEnabled();
    void SyncEnabled();
    void AddDrag();
    void AddButton();
    void AttachDrag();
    void DetachDrag();
    void AttachTap();
    void DetachTap();

    void OnTap();
    void OnDoubleTap();
    void OnLongPressBegin(engine::ui::PointerEventData& data);
    void OnLongPressFinish();
    void OnDragStart();
    void OnDropHere();

    engine::Ref<engine::ui::Image> m_Image;
    engine::Ref<engine::ui::Image> m_Lock;
    engine::Ref<engine::ui::Text> m_Text;
    engine::Ref<engine::ui::Slider> m_Slider;
    engine::Ref<engine::GameObject> m_SelectGO;
    engine::Ref<SmartDrag> m_Drag;
    engine::Ref<SmartButton> m_Button;
    engine::Ref<engine::ui::Image> m_Plus;

    bool m_Gray = false;
    bool m_Enabled = true;
    bool m_DragEnabled = true;
    bool m_TapEnabled = true;
    bool m_Selected = false;
    std::string m_Icon;
    std::string m_TxtStr;
    bool m_ShowSlider = false;
    float m_SliderValue = 0.0f;
    bool m_Attached = false;
};
