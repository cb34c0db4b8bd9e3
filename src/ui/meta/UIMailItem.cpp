/*
 * Draws one row of the mail list and opens its mail when pressed. The owner fills m_showMailList
 * first and then calls Refresh with an index into it; ReadMail later uses that same list and
 * index. The sender is matched against the player's friends to find a picture.
 */
#include "ui/meta/UIMailItem.h"

#include <algorithm>
#include <charconv>

#include "engine/GameObject.h"
#include "framework/AsyncImageDownload.h"
#include "framework/TimeUtil.h"
#include "framework/Util.h"
#include "game/Account.h"
#include "social/FriendLogic.h"
#include "social/MailEx.h"
#include "social/MailManager.h"
#include "ui/framework/LayoutPart.h"
#include "ui/framework/UIUtil.h"

// Awake and Refresh both call this, and only the first call does the work, so the read button has
// one listener however often the row is redrawn.
void UIMailItem::Bind() {
    if (m_Bound) return;
    m_Bound = true;
    engine::GameObject* go = &gameObject();
    m_imgIcon = engine::Ref<engine::ui::Image>(Util::Get<engine::ui::Image>(go, "img_icon"));
    // The layout has one picture place: the sender's picture is drawn over the state icon.
    m_mailIcon = m_imgIcon;
    m_txtFrom = engine::Ref<engine::ui::Text>(Util::Get<engine::ui::Text>(go, "txt_from"));
    m_txtName = engine::Ref<engine::ui::Text>(Util::Get<engine::ui::Text>(go, "txt_name"));
    m_txtTime = engine::Ref<engine::ui::Text>(Util::Get<engine::ui::Text>(go, "txt_time"));
    m_btnRead = engine::Ref<engine::ui::Button>(Util::Get<engine::ui::Button>(go, "btn_read"));
    // Sender name and title are shown as plain text, with any markup left visible.
    for (const auto& text : {m_txtFrom, m_txtName})
        if (engine::ui::Text* live = text.get()) live->setSupportRichText(false);
    if (engine::ui::Button* read = m_btnRead.get()) read->onClick().AddListener(this, &UIMailItem::ReadMail);
}

void UIMailItem::Refresh(int index) {
    Bind();
    // Kept even when the next check turns it down, which is why ReadMail tests the range and the
    // pointer again.
    m_Index = index;
    // A bad index or an empty entry leaves the row looking as it did.
    if (index < 0 || static_cast<size_t>(index) >= m_showMailList.size() || !m_showMailList[index]) return;
    const proto::Mail& mail = *m_showMailList[static_cast<size_t>(index)];
    layout_part::SetText(m_txtFrom, mail.fromname());
    layout_part::SetText(m_txtName, mail.title());
    // The first match wins, so the order counts. A read mail with hasplug set gets icon 5 while
    // HasAttachment holds and icon 6 once it does not. Unread mails without HasAttachment get icon
    // 7, whether hasplug is set or not.
    const char* icon = MailEx::HasAttachment(mail)        ? "mail/Mail_icon_5"
                       : mail.hasplug() && mail.hasread() ? "mail/Mail_icon_6"
                       : mail.hasplug()                   ? "mail/Mail_icon_7"
                       : mail.hasread()                   ? "mail/Mail_icon_8"
                                                          : "mail/Mail_icon_7";
    UIUtil::SetIcon(m_imgIcon.get(), icon);
    // A mail dated after the server clock reads as just sent.
    const int64_t age = std::max<int64_t>(0, TimeUtil::currentLocalTime() - mail.createtime());
    layout_part::SetText(m_txtTime, TimeUtil::getMailTimeText(age));
    const std::string token = CheckFriendPhoto(mail.fromuuid());
    if (token.empty()) {
        UIUtil::SetIcon(m_mailIcon.get(), "common/Mail_icon_7");
        return;
    }
    if (engine::ui::Image* picture = m_mailIcon.get())
        AsyncImageDownload::Instance().SetAsyncImage(
            Account::Instance().friendLogic().getUserPictureByUserId(token), picture);
}

void UIMailItem::ReadMail() {
    if (m_Index < 0 || static_cast<size_t>(m_Index) >= m_showMailList.size()) return;
    if (const auto& mail = m_showMailList[static_cast<size_t>(m_Index)])
        MailManager::Instance().ReadMail(*mail);
}

// Gives the token of the friend whose uuid equals the sender's, or an empty string when the sender
// is no friend or the id is not a number.
std::string UIMailItem::CheckFriendPhoto(const std::string& fromUuid) {
    if (fromUuid.empty()) return "";
    int64_t uuid = 0;
    const char* end = fromUuid.data() + fromUuid.size();
    const auto [at, ec] = std::from_chars(fromUuid.data(), end, uuid);
    // The whole text must be one number that fits 64 bits: "12a" parses as 12 but stops before the
    // end, so it is refused, as is a value that overflows.
    if (ec != std::errc() || at != end) return "";
    // A plain walk through the friend list for each row drawn; empty entries are skipped.
    for (const auto& entry : Account::Instance().friendLogic().FriendList())
        if (entry && entry->uuid() == uuid) return entry->token();
    return "";
}
