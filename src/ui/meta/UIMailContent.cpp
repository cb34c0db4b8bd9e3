/*
 * Draws one mail and lets the player delete it. OnRefresh keeps the reply it is given in
 * m_mailInfo, and RefreshPanel draws title, text and attachment rows from it. Which mail this is
 * comes from the mail service's m_currentMaild and not from the reply: the header lookup, the rows
 * and DeleteMail all go by that shared id, so it has to be set before a refresh.
 */
#include "ui/meta/UIMailContent.h"

#include "framework/Debugger.h"
#include "social/MailEx.h"
#include "social/MailManager.h"
#include "ui/framework/LayoutPart.h"
#include "ui/meta/UIMailContentItem.h"

using proto::Message;

void UIMailContent::OnInit() {
    UIWindow::OnInit();
    m_panelMain = engine::Ref<engine::Transform>(Find("panel_main"));
    m_panelBottom = engine::Ref<engine::Transform>(Find("panel_main/panel_bottom"));
    m_BtnClose = engine::Ref<engine::ui::Button>(GetComponent<engine::ui::Button>("panel_main/btn_close"));
    m_btnDelete = engine::Ref<engine::ui::Button>(GetComponent<engine::ui::Button>("panel_main/btn_delete"));
    m_scrollView =
        engine::Ref<LoopScrollerView>(GetComponent<LoopScrollerView>("panel_main/panel_bottom/scroll_view"));
    m_mailTitle = engine::Ref<engine::ui::Text>(GetComponent<engine::ui::Text>("panel_main/mail_title"));
    m_mailContent = engine::Ref<engine::ui::Text>(GetComponent<engine::ui::Text>("panel_main/mail_content"));
    // Title and text come from the mail itself, so markup in them is shown as plain characters.
    for (const auto& text : {m_mailTitle, m_mailContent})
        if (engine::ui::Text* live = text.get()) live->setSupportRichText(false);
    if (auto* b = m_btnDelete.get()) b->onClick().AddListener(this, &UIMailContent::DeleteMail);
}

void UIMailContent::OnAddEvent() {
    UIWindow::OnAddEvent();
    if (auto* b = m_BtnClose.get()) b->onClick().AddListener(this, &UIMailContent::OnCloseClick);
}

void UIMailContent::OnRemoveEvent() {
    UIWindow::OnRemoveEvent();
    if (auto* b = m_BtnClose.get()) b->onClick().RemoveListener(this, &UIMailContent::OnCloseClick);
}

// Closing by the button also forgets the current mail, the id that DeleteMail and the attachment
// rows work on.
void UIMailContent::OnCloseClick() {
    MailManager::Instance().m_currentMaild.clear();
    Close();
}

void UIMailContent::DeleteMail() {
    MailManager& mail = MailManager::Instance();
    mail.RemoveMail(mail.m_currentMaild);
}

void UIMailContent::OnRefresh(const Args& args) {
    UIWindow::OnRefresh(args);
    // The type is tested before the object is taken out. A refresh that carries no reply leaves
    // the mail already drawn as it is.
    if (args.empty() || !args[0].Is<std::shared_ptr<const Message::SC_Mail_Read>>()) return;
    m_mailInfo = args[0].GetObject<const Message::SC_Mail_Read>();
    if (!m_mailInfo) return;
    // An empty id is only logged; the title and text can still be drawn from the reply.
    if (MailManager::Instance().m_currentMaild.empty()) Debugger::LogError("当前邮件为空！！！");
    RefreshPanel();
}

// Picks one of three layouts: rows without the delete button while MailEx::HasAttachment holds,
// the delete button alone when there is nothing to list, or both together. The first case comes
// first, so such a mail offers no delete button.
void UIMailContent::RefreshPanel() {
    if (!m_mailInfo) return;
    const MailManager& mail = MailManager::Instance();
    const auto header = mail.GetMail(mail.m_currentMaild);
    // Rows are counted with the same filter the rows use for themselves. Three stored items, one
    // of them unknown to the item table, and two coins give 2 + 2 = 4 rows. Unknown items are
    // logged here, once per redraw.
    const size_t items = UIMailContentItem::ShownItems(mail.m_currentMaild, true).size();
    const int rows = static_cast<int>(items) + m_mailInfo->mailcoins_size();
    bool list = true;
    if (header && MailEx::HasAttachment(*header)) {
        layout_part::SetShown(m_btnDelete, false);
        layout_part::SetShown(m_panelBottom, true);
    } else if (m_mailInfo->mailitems_size() == 0 || !header || !header->hasget()) {
        layout_part::SetShown(m_btnDelete, true);
        layout_part::SetShown(m_panelBottom, false);
        // A hidden list is not filled.
        list = false;
    } else {
        layout_part::SetShown(m_panelBottom, true);
        layout_part::SetShown(m_btnDelete, true);
    }
    if (list)
        if (LoopScrollerView* scroll = m_scrollView.get()) {
            std::weak_ptr<UIWidget> self = weak_from_this();
            scroll->Init(rows, [self](int index, engine::GameObject* cell) {
                if (auto window = std::static_pointer_cast<UIMailContent>(self.lock()))
                    window->OnUpdateItem(index, cell);
            });
        }
    layout_part::SetText(m_mailTitle, m_mailInfo->title());
    layout_part::SetText(m_mailContent, m_mailInfo->content());
}

// A cell may come back with its component already on it, so one is added only when none is found.
void UIMailContent::OnUpdateItem(int index, engine::GameObject* cell) {
    if (!cell) return;
    UIMailContentItem* item = cell->GetComponent<UIMailContentItem>();
    if (!item) item = &cell->AddComponent<UIMailContentItem>();
    item->Refresh(index);
}
