#pragma once

#include <memory>
#include <string>

#include "engine/Ref.h"
#include "engine/Transform.h"
#include "framework/Timer.h"
#include "ui/framework/UIWidget.h"

class Player;

// A floating text over the scene on the layout "widget/uiplayertexttip.ui": it shows its text in the child
// "text", follows its target while it has one, and, unless a player keeps it, destroys itself after
// `kLifeSeconds`.
class UIPlayerTextTip : public UIWidget {
public:
    static constexpr int kLifeSeconds = 1;

    explicit UIPlayerTextTip(std::string path) : UIWidget(std::move(path)) {}

    const std::string& text() const { return m_Text; }
    void SetText(std::string text);
    engine::Transform* target() const { return m_Target.get(); }
    void SetTarget(engine::Transform* target) { m_Target = engine::Ref<engine::Transform>(target); }
    // Binds the tip to a player character, which keeps it for its life and reuses it for each tip.
    void SetPlayer(Player& player);
    void ShowTip(const std::string& text) { SetText(text); }

protected:
    void OnInit() override;
    void OnDestroy() override;

private:
    void Follow();

    std::string m_Text;
    engine::Ref<engine::Transform> m_Target;
    std::shared_ptr<Timer> m_Life;
    bool m_Kept = false;
};

// An experience gain shown above the player.
class UIPlayerTextExp : public UIPlayerTextTip {
public:
    using UIPlayerTextTip::UIPlayerTextTip;
};

// Damage dealt to a monster.
class UIMonsterTextBlood : public UIPlayerTextTip {
public:
    using UIPlayerTextTip::UIPlayerTextTip;
};
