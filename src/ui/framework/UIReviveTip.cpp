/*
 * Fills a death prompt with localized text and turns its button press into the trip home. The base
 * widget runs the hooks: OnInit caches the controls, OnAddEvent ties the button to
 * OnReviveClickHandler and OnRemoveEvent unties it.
 */
#include "ui/framework/UIReviveTip.h"

#include "config/TextConfig.h"
#include "game/Account.h"
#include "game/PlayerVO.h"
#include "scene/SceneManager.h"

void UIReviveTip::OnInit() {
    UIWindow::OnInit();
    m_Title = engine::Ref<engine::ui::Text>(GetComponent<engine::ui::Text>("title"));
    m_Content = engine::Ref<engine::ui::Text>(GetComponent<engine::ui::Text>("content"));
    m_Btn = engine::Ref<SmartButton>(GetComponent<SmartButton>("btn"));
    if (auto* t = m_Title.get()) t->setText(TextConfig::GetLanguangeString("DEAD_TIP1", ""));
    if (auto* t = m_Content.get()) t->setText(TextConfig::GetLanguangeString("DEAD_TIP2", ""));
    if (auto* b = m_Btn.get()) b->setText(TextConfig::GetLanguangeString("DEAD_TIP_BUTTON", ""));
}

void UIReviveTip::OnAddEvent() {
    std::weak_ptr<UIWidget> self = weak_from_this();
    if (auto* b = m_Btn.get())
        b->onClick().AddListener([self] {
            // The locked pointer keeps the prompt alive until the handler returns, even if Close
            // releases its other owners.
            if (auto tip = std::static_pointer_cast<UIReviveTip>(self.lock())) tip->OnReviveClickHandler();
        });
}

void UIReviveTip::OnRemoveEvent() {
    if (auto* b = m_Btn.get()) b->onClick().RemoveAllListeners();
}

void UIReviveTip::OnReviveClickHandler() {
    Close();
    SceneManager::Instance().DestroyCurrentScene();
    // With no account player the revive is skipped, but home is still entered.
    if (auto player = Account::self()) player->Revive();
    SceneManager::Instance().EnterHome();
}
