#pragma once

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "ui/framework/UIHudBase.h"

class PlayerVO;

// The hunger and thirst warnings over the local player's head, on "widget/uiplayerheadtip.ui": an icon shows
// below MIX, in its hard look at MAX or below. It reads the record of the character that made it.
class UIPlayerHud : public UIHudBase {
public:
    static constexpr const char* kPath = "widget/uiplayerheadtip.ui";
    static constexpr int MIX = 20;
    static constexpr int MAX = 10;

    // One warning icon with its children "easy" and "hard", either of which may be missing.
    class PropertyItem {
    public:
        PropertyItem() = default;
        explicit PropertyItem(engine::Transform* icon);
        void setIsHard(bool value) const;
        void SetActive(bool value) const;
        engine::GameObject* gameObject() const { return m_Icon.get(); }

    private:
        engine::Ref<engine::GameObject> m_Icon;
        engine::Ref<engine::GameObject> m_Easy;
        engine::Ref<engine::GameObject> m_Hard;
    };

    explicit UIPlayerHud(std::string path) : UIHudBase(std::move(path)) {}

    // The character's own record, held weakly: the character outlives none of its huds.
    void setPlayerVO(const std::shared_ptr<PlayerVO>& record) { m_PlayerVO = record; }
    const PropertyItem& hunger() const { return m_Hunger; }
    const PropertyItem& thirsty() const { return m_Thirsty; }
    void OnRefreshHandler(const Args& args);

protected:
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnRefresh(const Args& args) override;

private:
    static void Draw(const PropertyItem& icon, int value);

    PropertyItem m_Hunger;
    PropertyItem m_Thirsty;
    std::weak_ptr<PlayerVO> m_PlayerVO;
};
