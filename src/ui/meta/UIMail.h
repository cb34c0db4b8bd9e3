#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/framework/LoopScrollerView.h"
#include "ui/framework/SmartToggle.h"
#include "ui/framework/SmartToggleGroup.h"
#include "ui/framework/UIWindow.h"

// The mail list: the mail service's headers, newest first, of the tab that is on (all mail with both off).
// Every opening asks the server for the list; its reply redraws the window.
class UIMail : public UIWindow {
public:
    explicit UIMail(std::string path) : UIWindow(std::move(path)) {}

    void OnCloseClick() { Close(); }

    engine::ui::Text* tip() const { return m_Tip.get(); }
    LoopScrollerView* scrollView() const { return m_scrollView.get(); }
    SmartToggle* normalTab() const { return normalmail.get(); }
    SmartToggle* shopTab() const { return shopmail.get(); }

protected:
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnRefresh(const Args& args) override;
    void OnDestroy() override;

private:
    void OnSelectMailGroup(bool on, int index);
    void OnUpdateItem(int index, engine::GameObject* cell);

    engine::Ref<engine::ui::Text> m_Tip;
    engine::Ref<engine::Transform> m_panelMain;
    engine::Ref<engine::ui::Button> m_BtnClose;
    engine::Ref<LoopScrollerView> m_scrollView;
    engine::Ref<SmartToggleGroup> m_panelLeft;
    engine::Ref<SmartToggle> normalmail;
    engine::Ref<SmartToggle> shopmail;
};
