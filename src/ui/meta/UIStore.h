#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/framework/LoopScrollerView.h"
#include "ui/framework/UIWindow.h"

// The store window: the player's coins and the packs of the store list, each with its buy button. It keeps
// nothing of its own: every refresh reads the balance and the catalogue again.
class UIStore : public UIWindow {
public:
    explicit UIStore(std::string path) : UIWindow(std::move(path)) {}

    engine::ui::Text* coinsText() const { return m_TxtCoins.get(); }
    LoopScrollerView* productList() const { return m_LoopScrollerView.get(); }

protected:
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnRefresh(const Args& args) override;

private:
    void OnUpdateItem(int index, engine::GameObject* cell);
    void OnCloseClick() { Close(); }

    engine::Ref<engine::ui::Text> m_TxtCoins;
    engine::Ref<engine::ui::Button> m_BtnClose;
    engine::Ref<engine::ui::Button> m_BtnInbox;
    engine::Ref<LoopScrollerView> m_LoopScrollerView;
};
