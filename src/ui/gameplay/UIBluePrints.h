#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/framework/LoopScrollerView.h"
#include "ui/framework/SmartButton.h"
#include "ui/framework/UIWindow.h"
#include "ui/gameplay/UIMaterial.h"

// The crafting window: the craft points, Reset, the list of every blueprint, and the selected one's
// picture, texts, materials and its level line, Learn or Craft. Craft fills the bar over a second of frame
// time before the item is made; changing the selection or closing the window abandons it.
class UIBluePrints : public UIWindow {
public:
    static constexpr size_t kMaterialCount = 6;
    static constexpr float kCraftTime = 1000.0f;

    explicit UIBluePrints(std::string path) : UIWindow(std::move(path)) {}

    void OnTick(uint32_t deltaTime) override;

    void OnResetClick();
    void OnCraftClick();
    void OnLearnClick();

    bool crafting() const { return m_Crafting; }
    engine::ui::Text* pointsText() const { return m_TxtPoints.get(); }
    engine::ui::Text* nameText() const { return m_TxtName.get(); }
    engine::ui::Text* descText() const { return m_TxtDesc.get(); }
    engine::ui::Text* levelText() const { return m_TxtLevel.get(); }
    SmartButton* resetButton() const { return m_BtnReset.get(); }
    SmartButton* craftButton() const { return m_BtnCraft.get(); }
    SmartButton* learnButton() const { return m_BtnLearn.get(); }
    engine::ui::Slider* slider() const { return m_Slider.get(); }
    LoopScrollerView* scroll() const { return m_Scroll.get(); }
    const UIMaterial& material(size_t i) const { return *m_Materials[i]; }

protected:
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnRefresh(const Args& args) override;
    void OnClose() override;
    void OnDestroy() override;

private:
    void OnUpdateItem(int index, engine::GameObject* row);
    void OnSelectHandler(const Args& args);
    void OnLearnHandler(const Args& args);
    void OnResetHandler(const Args& args);
    void OnRefreshHandler(const Args& args);
    void RefreshRight();
    void StopCraft();

    engine::Ref<engine::ui::Text> m_TxtTitle;
    engine::Ref<engine::ui::Text> m_TxtPoints;
    engine::Ref<engine::ui::Text> m_TxtLevel;
    engine::Ref<SmartButton> m_BtnReset;
    engine::Ref<engine::ui::Image> m_ImgIcon;
    engine::Ref<engine::ui::Text> m_TxtName;
    engine::Ref<engine::ui::Text> m_TxtDesc;
    engine::Ref<SmartButton> m_BtnCraft;
    engine::Ref<SmartButton> m_BtnLearn;
    std::array<std::shared_ptr<UIMaterial>, kMaterialCount> m_Materials;
    engine::Ref<LoopScrollerView> m_Scroll;
    engine::Ref<engine::ui::Slider> m_Slider;
    float m_Time = 0.0f;
    bool m_Crafting = false;
    // The blueprint the running craft makes: the one selected at the Craft click.
    int m_CraftId = 0;
};
