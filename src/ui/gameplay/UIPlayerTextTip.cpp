#include "ui/gameplay/UIPlayerTextTip.h"

#include "engine/ui/Text.h"
#include "entity/IEntityView.h"
#include "entity/Player.h"
#include "ui/framework/UIUtil.h"

void UIPlayerTextTip::SetText(std::string text) {
    m_Text = std::move(text);
    if (auto* t = TryGetComponent<engine::ui::Text>("text")) t->setText(m_Text);
}

void UIPlayerTextTip::OnInit() {
    SetText(m_Text);
    Follow();
    if (m_Kept) return;
    std::weak_ptr<UIWidget> self = weak_from_this();
    m_Life = Timer::Create(kLifeSeconds, [self](const Arg&) {
        if (auto tip = self.lock(); tip && !tip->destroyed()) tip->Destroy();
    });
    m_Life->Start();
}

void UIPlayerTextTip::SetPlayer(Player& player) {
    m_Kept = true;
    IEntityView* view = player.view();
    SetTarget(view ? view->transform() : nullptr);
}

void UIPlayerTextTip::Follow() {
    engine::Transform* target = m_Target.get();
    engine::ui::RectTransform* rt = rectTransform();
    if (!target || !rt) return;
    const glm::vec2 p = UIUtil::GetWorldPositionToUICameraPosition(glm::vec2(target->position()));
    rt->setPosition({p.x, p.y, rt->position().z});
}

void UIPlayerTextTip::OnDestroy() {
    if (m_Life) {
        m_Life->Destroy();
        m_Life.reset();
    }
}
