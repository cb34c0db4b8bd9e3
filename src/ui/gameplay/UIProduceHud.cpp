/*
 * Turns a tap on the button into a help request for one station, sent only while the current scene
 * is a friend's.
 */
#include "ui/gameplay/UIProduceHud.h"

#include "game/ProduceManager.h"
#include "scene/FriendSceneVO.h"
#include "scene/SceneManager.h"
#include "scene/SceneUtil.h"

void UIProduceHud::OnInit() {
    UIHudBase::OnInit();
    m_BtnAccelerate = engine::Ref<engine::ui::Button>(GetComponent<engine::ui::Button>("accelerate"));
}

void UIProduceHud::OnAddEvent() {
    // The listener holds the hud weakly, so the button does not keep it alive.
    std::weak_ptr<UIWidget> self = weak_from_this();
    if (auto* button = m_BtnAccelerate.get()) {
        button->onClick().AddListener([self] {
            if (auto hud = std::static_pointer_cast<UIProduceHud>(self.lock())) hud->OnAccelerateClick();
        });
    }
}

void UIProduceHud::OnRemoveEvent() {
    // The listener is a lambda that was not kept, so it cannot be removed singly.
    if (auto* button = m_BtnAccelerate.get()) button->onClick().RemoveAllListeners();
}

void UIProduceHud::OnAccelerateClick() {
    if (!SceneUtil::CurrentIsFriend()) return;
    const auto home = std::dynamic_pointer_cast<FriendSceneVO>(SceneManager::Instance().scene()->data());
    if (!home) return;
    ProduceManager::Instance().HelpFriend(home->friendUuid, uuid);
}
