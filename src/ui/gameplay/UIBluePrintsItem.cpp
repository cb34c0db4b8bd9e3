/*
 * Ties one list row to the blueprint at m_Index. Switching the toggle on passes that index to
 * BluePrintsManager, and Refresh paints the row back from the manager's state. The window must set
 * m_Index before it touches the toggle or calls Refresh, since both act on it.
 */
#include "ui/gameplay/UIBluePrintsItem.h"

#include "game/BluePrintsManager.h"
#include "ui/framework/UIUtil.h"

UIBluePrintsItem::~UIBluePrintsItem() {
    // The toggle's listener points at this component, so it has to go before the component does.
    Unbind();
}

void UIBluePrintsItem::Awake() {
    engine::Transform& own = transform();
    engine::Transform* t = own.Find("toggle");
    toggle = engine::Ref<SmartToggle>(t ? t->gameObject().GetComponent<SmartToggle>() : nullptr);
    t = own.Find("icon");
    icon = engine::Ref<engine::ui::Image>(t ? t->gameObject().GetComponent<engine::ui::Image>() : nullptr);
    t = own.Find("flag");
    flag = t ? t->gameObject().ref() : engine::Ref<engine::GameObject>();
    if (SmartToggle* live = toggle.get())
        live->onValueChanged().AddListener(this, &UIBluePrintsItem::OnValueChanged);
}

void UIBluePrintsItem::Unbind() {
    if (SmartToggle* live = toggle.get())
        live->onValueChanged().RemoveListener(this, &UIBluePrintsItem::OnValueChanged);
}

void UIBluePrintsItem::OnValueChanged(bool isOn, int index) {
    (void)index;
    // Switching off is ignored: it only means that another row took over or that the window is
    // resetting this one.
    if (isOn) BluePrintsManager::Instance().Select(m_Index);
}

void UIBluePrintsItem::Refresh() {
    const BluePrintsManager& manager = BluePrintsManager::Instance();
    const auto blueprint = manager.GetItem(m_Index);
    if (!blueprint || !blueprint->data) return;
    UIUtil::SetIcon(icon.get(), blueprint->icon);
    // The flag marks blueprints still to be learned, so it disappears once learned.
    if (engine::GameObject* mark = flag.get()) mark->SetActive(!blueprint->learned());
    const auto& selected = manager.selected();
    // Without a selection the toggle is left as it is.
    if (!selected) return;
    // The selection is already the manager's: the row only shows it, so no second select is raised.
    if (SmartToggle* live = toggle.get()) live->Set(selected->id == blueprint->id, false);
}
