/*
 * Declares a window on the sub layer that shows one station's recipes, with the scroller calling
 * back for each row it needs and the close button closing the window.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/framework/LoopScrollerView.h"
#include "ui/framework/UIWindow.h"

class ProduceVO;

// The recipe list of the station being operated, read anew on every refresh.
class UIProduceRecipes : public UIWindow {
public:
    explicit UIProduceRecipes(std::string path) : UIWindow(std::move(path)) {}
    UILayer layer() const override { return UILayer::Sub; }

    LoopScrollerView* scroll() const { return m_Scroll.get(); }

protected:
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnRefresh(const Args& args) override;

private:
    void OnUpdateItem(int index, engine::GameObject* row);
    void OnCloseClick() { Close(); }

    engine::Ref<engine::ui::Text> m_Title;
    engine::Ref<engine::ui::Button> m_BtnClose;
    engine::Ref<LoopScrollerView> m_Scroll;
    // Shared ownership keeps the station and its recipes alive for row callbacks between
    // refreshes; it is null when the last refresh found no station.
    std::shared_ptr<ProduceVO> m_Produce;
};
