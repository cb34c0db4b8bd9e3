/*
 * Puts the first argument into the tip's text, then fits the text rect and the tip's own rect to
 * it.
 */
#include "ui/framework/UIFloatTipItem.h"

#include <cmath>

using engine::ui::RectTransform;

void UIFloatTipItem::OnInit() {
    m_Content = engine::Ref<engine::ui::Text>(GetComponent<engine::ui::Text>("text"));
}

void UIFloatTipItem::OnRefresh(const Args& args) {
    if (args.empty()) return;
    engine::ui::Text* text = m_Content.get();
    if (!text) return;
    text->setText(args[0].GetString());
    auto* textRect = text->rectTransform();
    RectTransform* own = rectTransform();
    if (!textRect || !own) return;
    textRect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, text->preferredHeight() + 2.0f);
    // Equal margins above and below the text.
    const float height = 2.0f * std::abs(textRect->anchoredPosition().y) + textRect->rect().height;
    // Set last, since it builds on the new text height: y of -6 and a text rect 30 high give 2 * 6
    // + 30 = 42.
    own->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height);
}
