/*
 * Fills a chat bubble's widgets. Each setter binds first, so a write works before the component
 * wakes, and a name or message is skipped when its widget is gone.
 */
#include "social/ChatItemView.h"

#include "engine/GameObject.h"
#include "framework/AsyncImageDownload.h"
#include "framework/Util.h"
#include "ui/framework/UIUtil.h"

void ChatItemView::Bind() {
    if (m_Bound) return;
    // Set before the lookups, so a child not found now is not searched for again.
    m_Bound = true;
    m_HeadImg = engine::Ref<engine::ui::Image>(Util::Get<engine::ui::Image>(&gameObject(), "img_head"));
    m_NameTxt = engine::Ref<engine::ui::Text>(Util::Get<engine::ui::Text>(&gameObject(), "txt_name"));
    m_MsgTxt = engine::Ref<engine::ui::Text>(Util::Get<engine::ui::Text>(&gameObject(), "txt_msg"));
    for (const auto& text : {m_NameTxt, m_MsgTxt})
        if (engine::ui::Text* live = text.get()) live->setSupportRichText(false);
}

void ChatItemView::SetName(const std::string& name) {
    Bind();
    if (engine::ui::Text* text = m_NameTxt.get()) text->setText(name);
}

void ChatItemView::SetMsg(const std::string& message) {
    Bind();
    if (engine::ui::Text* text = m_MsgTxt.get()) text->setText(message);
}

void ChatItemView::SetHead(const std::string& url) {
    Bind();
    engine::ui::Image* head = m_HeadImg.get();
    // Replaces the previous picture at once; with an empty url the default stays.
    UIUtil::SetIcon(head, kDefaultHead);
    if (!url.empty() && head) AsyncImageDownload::Instance().SetAsyncImage(url, head);
}
