#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/framework/LoopScrollerView.h"
#include "ui/framework/SmartButton.h"
#include "ui/framework/UIWindow.h"

// The confirm dialog of one pack, opened with [store-list index]: its name, picture, price on the confirm
// button and a line per reward item, then one for its diamonds. Confirming pays a coin pack with coins and
// asks the server for any other; the dialog stays open.
class UIBuyConfirm : public UIWindow {
public:
    explicit UIBuyConfirm(std::string path) : UIWindow(std::move(path)) {}
    UILayer layer() const override { return UILayer::Sub; }

    int index() const { return m_Index; }
    int guid() const { return m_Guid; }
    bool isCoin() const { return m_IsCoin; }
    engine::ui::Text* title() const { return m_Title.get(); }
    SmartButton* confirmButton() const { return m_BtnConfirm.get(); }
    SmartButton* cancelButton() const { return m_BtnCancel.get(); }
    LoopScrollerView* scroll() const { return m_Scroll.get(); }

    void OnConfirmClick();

protected:
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnRefresh(const Args& args) override;

private:
    void OnUpdateItem(int index, engine::GameObject* cell);
    void OnCloseClick() { Close(); }

    int m_Index = 0;
    int m_Guid = 0;
    bool m_IsCoin = false;
    engine::Ref<engine::ui::Text> m_Title;
    engine::Ref<engine::ui::Image> m_Icon;
    engine::Ref<engine::ui::Button> m_BtnClose;
    engine::Ref<SmartButton> m_BtnCancel;
    engine::Ref<SmartButton> m_BtnConfirm;
    engine::Ref<LoopScrollerView> m_Scroll;
};
