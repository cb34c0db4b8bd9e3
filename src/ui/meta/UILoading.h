#pragma once

#include <string>

#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/framework/UIWindow.h"

// The loading window over a scene change, on the loading layer: the load's progress and the player's hunger
// and thirst as they were when it opened. Kept built after closing until the window manager lets it go.
class UILoading : public UIWindow {
public:
    explicit UILoading(std::string path) : UIWindow(std::move(path)) {}

    UILayer layer() const override { return UILayer::Loading; }
    UIWindowLife lifeMode() const override { return UIWindowLife::Later; }

    // p x 100 with up to seven significant digits, then "%": one third reads "33.33333%".
    static std::string PercentText(double p);

    engine::ui::Image* processBar() const { return m_ImgProcess.get(); }
    engine::ui::Text* processText() const { return m_TxtProcess.get(); }
    engine::ui::Text* hungryText() const { return m_TxtHungry.get(); }
    engine::ui::Text* thirstText() const { return m_TxtThirst.get(); }

protected:
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnRefresh(const Args& args) override;

private:
    void OnLoadProcess(const Args& args);

    engine::Ref<engine::ui::Image> m_ImgProcessBg;
    engine::Ref<engine::ui::Image> m_ImgProcess;
    engine::Ref<engine::ui::Text> m_TxtProcess;
    engine::Ref<engine::ui::Text> m_TxtHungry;
    engine::Ref<engine::ui::Text> m_TxtThirst;
};
