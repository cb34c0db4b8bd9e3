/*
 * Shows mail headers as rows of a scroll view, for the tab that is on. OnInit finds the layout's
 * parts, then asks the mail service for the list. OnRefresh picks a list with ChosenList and hands
 * the scroll view a row count and a callback, and that callback reaches OnUpdateItem, which gives
 * the row its list and index. The tabs are read at both steps, so no separate record of the chosen
 * tab is kept.
 */
#include "ui/meta/UIMail.h"

#include "config/TextConfig.h"
#include "social/MailManager.h"
#include "ui/framework/LayoutPart.h"
#include "ui/meta/UIMailItem.h"

namespace {

// A missing toggle counts as off, and the normal tab wins if both are on. The result refers to the
// mail service's own vector, so use it at once or copy it.
const std::vector<MailManager::MailPtr>& ChosenList(const SmartToggle* normal, const SmartToggle* shop) {
    const MailManager& mail = MailManager::Instance();
    if (normal && normal->isOn()) return mail.normalMailList;
    if (shop && shop->isOn()) return mail.shopMailList;
    return mail.mailList;
}

}  // namespace

void UIMail::OnInit() {
    UIWindow::OnInit();
    m_Tip = engine::Ref<engine::ui::Text>(GetComponent<engine::ui::Text>("panel/Scroll View/Viewport/tip"));
    m_panelMain = engine::Ref<engine::Transform>(Find("panel"));
    m_BtnClose = engine::Ref<engine::ui::Button>(GetComponent<engine::ui::Button>("panel/btn_close"));
    m_scrollView = engine::Ref<LoopScrollerView>(GetComponent<LoopScrollerView>("panel/Scroll View"));
    m_panelLeft = engine::Ref<SmartToggleGroup>(GetComponent<SmartToggleGroup>("panel/Panel"));
    normalmail = engine::Ref<SmartToggle>(GetComponent<SmartToggle>("panel/Panel/normalmail"));
    shopmail = engine::Ref<SmartToggle>(GetComponent<SmartToggle>("panel/Panel/shopmail"));
    // Each tab reports switching off as well as on, so that both tabs off shows all mail again.
    if (SmartToggle* t = normalmail.get()) t->onValueChanged().AddListener(this, &UIMail::OnSelectMailGroup);
    if (SmartToggle* t = shopmail.get()) t->onValueChanged().AddListener(this, &UIMail::OnSelectMailGroup);
    // Asked for last, when the parts and tab listeners that a redraw relies on are in place.
    MailManager::Instance().GetMailList();
}

void UIMail::OnAddEvent() {
    UIWindow::OnAddEvent();
    if (auto* b = m_BtnClose.get()) b->onClick().AddListener(this, &UIMail::OnCloseClick);
}

void UIMail::OnRemoveEvent() {
    UIWindow::OnRemoveEvent();
    if (auto* b = m_BtnClose.get()) b->onClick().RemoveListener(this, &UIMail::OnCloseClick);
}

// The tab listeners last from OnInit to OnDestroy, unlike the close button's, which come and go
// with OnAddEvent and OnRemoveEvent.
void UIMail::OnDestroy() {
    if (SmartToggle* t = normalmail.get())
        t->onValueChanged().RemoveListener(this, &UIMail::OnSelectMailGroup);
    if (SmartToggle* t = shopmail.get()) t->onValueChanged().RemoveListener(this, &UIMail::OnSelectMailGroup);
    UIWindow::OnDestroy();
}

void UIMail::OnSelectMailGroup(bool, int) {
    OnRefresh(Args{});
}

void UIMail::OnRefresh(const Args& args) {
    UIWindow::OnRefresh(args);
    if (args.IsNull()) return;
    if (engine::GameObject* go = instance(); go && !go->activeSelf())
        if (engine::Transform* parent = go->transform().parent())
            if (engine::Transform* list = parent->Find("uimail")) list->gameObject().SetActive(true);
    const auto& chosen = ChosenList(normalmail.get(), shopmail.get());
    // The empty text matters too: it clears a tip left by an earlier, empty list.
    layout_part::SetText(m_Tip, chosen.empty() ? TextConfig::GetLanguangeString("MAIL_EMPTY_TIPS", "") : "");
    LoopScrollerView* scroll = m_scrollView.get();
    if (!scroll) return;
    // Held weakly so that the callback neither keeps the window alive nor calls into one that is
    // gone.
    std::weak_ptr<UIWidget> self = weak_from_this();
    scroll->Init(static_cast<int>(chosen.size()), [self](int index, engine::GameObject* cell) {
        if (auto window = std::static_pointer_cast<UIMail>(self.lock())) window->OnUpdateItem(index, cell);
    });
}

void UIMail::OnUpdateItem(int index, engine::GameObject* cell) {
    if (!cell) return;
    UIMailItem* item = cell->GetComponent<UIMailItem>();
    if (!item) item = &cell->AddComponent<UIMailItem>();
    // The row gets its own copy of the pointers, so its index still finds the same mail when a
    // press comes after the service has changed its list.
    item->m_showMailList = ChosenList(normalmail.get(), shopmail.get());
    item->Refresh(index);
}
