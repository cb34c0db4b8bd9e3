/*
 * Declares a component that stays on its list cell and is refilled by index as the cell shows
 * other friends.
 */
#pragma once

#include <functional>
#include <memory>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// One row of the friend list, bound to its cell's children the first time the cell is filled.
class UIFriendItem : public engine::Component {
public:
    // Gives a fresh, unbound row: no references, index or handler are copied, so the clone binds
    // to its own cell's children.
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<UIFriendItem>(); }

    void Refresh(int index);
    void onSendClick(int index);
    void onReceiveClick(int index);
    void onCantSendClick();
    void onReceivedClick();
    void OnEnterFriendHome();

    engine::Ref<engine::ui::Image> m_ImgIcon;
    engine::Ref<engine::ui::Text> m_TxtLv;
    engine::Ref<engine::ui::Text> m_TxtName;
    engine::Ref<engine::ui::Text> m_TxtState;
    engine::Ref<engine::ui::Button> m_BtnSendGift;
    engine::Ref<engine::ui::Button> m_BtnCantSendGift;
    engine::Ref<engine::ui::Button> m_BtnReceiveGift;
    engine::Ref<engine::ui::Button> m_BtnReceivedGift;
    engine::Ref<engine::ui::Button> m_BtnHome;
    // Position in the friend list as of the last Refresh, passed to the handler on a visit.
    int m_Index = 0;
    // Set by whoever fills the cell, and dropped on destroy.
    std::function<void(int)> EnterFriendHomeHandler;

protected:
    void Awake() override;
    void OnDestroy() override { EnterFriendHomeHandler = nullptr; }

private:
    void Bind();
    bool m_Bound = false;
};
