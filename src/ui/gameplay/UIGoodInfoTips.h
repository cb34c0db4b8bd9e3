#pragma once

#include <string>

#include "engine/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/framework/UIWindow.h"

// The item tooltip shown while a slot is long-pressed, opened with [item id, pointer screen position]. The
// panel opens away from the screen's nearer edges and grows with the description.
class UIGoodInfoTips : public UIWindow {
public:
    static constexpr const char* kAreaName = "uitipsfordragging";

    explicit UIGoodInfoTips(std::string path) : UIWindow(std::move(path)) {}
    UILayer layer() const override { return UILayer::Tip; }

    engine::ui::Text* titleText() const { return m_TxtTitle.get(); }
    engine::ui::Text* tipsText() const { return m_TxtTips.get(); }
    engine::ui::RectTransform* panel() const { return m_Panel.get(); }

protected:
    void OnInit() override;
    void OnRefresh(const Args& args) override;

private:
    // The description and the one equipment line that applies.
    static void Describe(int id, std::string& title, std::string& body);
    glm::vec2 TipArea() const;

    // The reference screen the pivot halves are taken from.
    float tipWidgh = 1280.0f;
    float tipHight = 760.0f;
    engine::Ref<engine::ui::Text> m_TxtTitle;
    engine::Ref<engine::ui::Text> m_TxtTips;
    engine::Ref<engine::ui::RectTransform> m_Panel;
    engine::Ref<engine::ui::RectTransform> m_Area;
    float m_widgh = 0.0f;
    float m_hight = 0.0f;
};
