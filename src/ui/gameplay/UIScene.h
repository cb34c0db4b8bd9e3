/*
 * Declares a window that gathers the widgets of one layout with the handlers that serve them.
 * Widgets sit in engine::Ref handles, while the enemy panel and the four interact states are
 * objects the window owns. The overridden hooks tie it to the base window's life; input reaches it
 * through public handlers, and bus messages bring their payload as Args to private ones. The
 * current interact state and the player record behind the equipment callback are only borrowed, so
 * neither is kept alive from here.
 */
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <span>
#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "scene/SceneType.h"
#include "ui/framework/EventTriggerListener.h"
#include "ui/framework/SmartButton.h"
#include "ui/framework/UIWindow.h"
#include "ui/framework/WindowHandlers.h"
#include "ui/gameplay/CharInfo.h"
#include "ui/gameplay/InteractIconState.h"
#include "ui/meta/MenuShortcuts.h"

// A forward declaration is enough because std::weak_ptr accepts an incomplete type; code that
// locks the pointer and uses the record needs the full header.
class PlayerVO;

// The main play screen over every scene: the joystick, the attack, assist, interact and sneak buttons, the
// player's portrait, level, name, health and experience, the enemy panel, the minimap picture, the menu
// buttons and, in a friend's home, the friend's bar with the way out. It keeps no game state: buttons call
// the local player or open windows, redraws read the account, the local player and the current scene.
class UIScene : public UIWindow {
public:
    // Refers to the shared constant instead of repeating the number, so the id is changed in
    // MenuShortcuts alone and the two cannot drift apart.
    static constexpr int kChatTipItemId = MenuShortcuts::kChatTipItemId;
    static constexpr float kIdleAlpha = 0.5f;

    // The path is taken by value and moved to the base, so a temporary is not copied; explicit
    // stops a bare string from converting to a window.
    explicit UIScene(std::string path) : UIWindow(std::move(path)) {}

    // The chat button shows its new-message dot; cleared once chat has started.
    static inline bool m_isShowLabaHongDian = true;

    SceneType sceneType() const;

    void RefreshMainWeapon();
    void RefreshAssistProp();
    void UpdatePlayerInfo();
    void RefreshUI();
    void SetHead();
    void ShowExitInfo(bool visible);
    void OnSetFriendVO(int64_t friendUuid);
    void SetFriendVO(const std::string& friendToken, const std::string& friendName,
                     const std::string& friendLevel);
    // A raw pointer passes no ownership: the state must live for as long as it is the current one.
    void SetCurrentInteractIconState(InteractIconState* state);
    void UpdateInteractIconState();

    void OnEquipChangeHandler(int index);
    void OnMoveStartHandler();
    void OnMoveHandler(glm::vec2 speed);
    void OnMoveEndHandler();
    void OnAttackDown(engine::ui::PointerEventData& data);
    void OnAttackUp();
    void OnInteractDown(engine::GameObject* go);
    void OnInteractUp(engine::GameObject* go);
    void OnUseClick();
    void OnClickSneakBtn();
    void OnBuildClick();
    void OnBluePrintsClick();
    void OnInventoryClick();
    void OnMailClick();
    void OnStoreClick();
    void OnFriendClick();
    void OnSettingClick();
    void OnChatClick();
    void OnElvaClick();
    void OnExitFriendHome();

    engine::ui::Joystick* joystick() const { return m_Joystick.get(); }
    // Null until a state has been made current, so check it before use.
    const InteractIconState* currentInteractIconState() const { return m_CurrentInteractIconState; }
    // 1 to 4, as the layout's "toggle_01" ... "toggle_04"; null for another number or before init.
    const InteractIconState* interactIconState(int number) const;
    // Borrowed from the unique_ptr: null before the panel exists, and dangling once the window is
    // destroyed.
    const CharInfo* enemyInfo() const { return m_EnemyInfo.get(); }
    engine::ui::RawImage* miniMap() const { return m_MiniMap.get(); }

protected:
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnRefresh(const Args& args) override;

private:
    using BusHandler = WindowHandlers<UIScene>::Bus;
    using ClickHandler = WindowHandlers<UIScene>::Click;
    // A span owns no elements, so the table behind it needs static storage; a span over a local
    // array would dangle as soon as the function returned.
    static std::span<const BusHandler> BusHandlers();
    static std::span<const ClickHandler> ClickHandlers();

    void OnChatMessage(const Args& args);
    void OnVisitEnterHandler(const Args& args);
    void OnVisitExitHandler(const Args& args);
    void OnEnemyVisitEnterHandler(const Args& args);
    void OnEnemyVisitExitHandler(const Args& args);
    void OnUpdateCharInfo(const Args& args);
    void OnExpChangeHandler(const Args& args);
    void OnLevelChangeHandler(const Args& args);
    void OnSneakChange(const Args& args);
    void OnHideRedPoint(const Args& args);
    void BindChildren();
    void ShowMiniMap();
    void SetLevelText();
    // The bus listeners and the menu buttons' clicks.
    void AddClicks();
    // Keep this symmetrical with AddClicks: a listener added there but not taken off here would
    // stay registered after the removal.
    void RemoveClicks();

    engine::Ref<engine::ui::Joystick> m_Joystick;
    engine::Ref<SmartButton> m_BtnMain;
    engine::Ref<SmartButton> m_BtnAssist;
    engine::Ref<engine::ui::Button> m_BtnInteract;
    engine::Ref<engine::ui::Button> m_BtnSneak;
    engine::Ref<engine::ui::Button> m_BtnBuild;
    engine::Ref<engine::ui::Button> m_BtnBluePrints;
    engine::Ref<engine::ui::Button> m_BtnInventory;
    engine::Ref<engine::ui::Button> m_BtnFriend;
    engine::Ref<engine::ui::Button> m_BtnMail;
    engine::Ref<engine::ui::Button> m_BtnStore;
    engine::Ref<engine::ui::Button> m_BtnElva;
    engine::Ref<engine::ui::Button> m_BtnSetting;
    engine::Ref<engine::ui::Button> m_BtnChat;
    engine::Ref<engine::ui::Button> m_friendExitButton;

    engine::Ref<engine::ui::Slider> m_MainProgress;
    engine::Ref<engine::ui::Image> m_MainImg1;
    engine::Ref<engine::ui::Image> m_MainImg2;
    engine::Ref<engine::ui::Image> m_MainIcon;
    engine::Ref<engine::ui::Image> m_MainCircle;
    engine::Ref<engine::ui::CanvasGroup> m_MainCG;

    engine::Ref<engine::ui::Image> m_InteractCircle;
    engine::Ref<engine::ui::CanvasGroup> m_InteractCG;
    std::unique_ptr<InteractIconState> m_InteractIconState_1;
    std::unique_ptr<InteractIconState> m_InteractIconState_2;
    std::unique_ptr<InteractIconState> m_InteractIconState_3;
    std::unique_ptr<InteractIconState> m_InteractIconState_4;
    // Not owned. When it points at one of the four states above, resetting that unique_ptr without
    // clearing this first leaves it dangling.
    InteractIconState* m_CurrentInteractIconState = nullptr;
    engine::Ref<EventTriggerListener> m_Listener;

    engine::Ref<engine::ui::Image> m_AssistIcon;
    engine::Ref<engine::ui::Image> m_StateNormal;
    engine::Ref<engine::ui::Image> m_StateSneak;

    engine::Ref<engine::ui::Text> m_TxtLevel;
    engine::Ref<engine::ui::Text> m_TxtName;
    engine::Ref<engine::ui::Text> m_TxtHealth;
    engine::Ref<engine::ui::Slider> m_SliderHealth;
    engine::Ref<engine::ui::Image> m_Photo;
    engine::Ref<engine::ui::Image> m_Expline;

    std::unique_ptr<CharInfo> m_EnemyInfo;
    engine::Ref<engine::ui::RawImage> m_MiniMap;
    engine::Ref<engine::ui::Text> m_ChatText;
    engine::Ref<engine::ui::Image> m_ChatRedPoint;

    engine::Ref<engine::GameObject> m_friendVisitPanel;
    engine::Ref<engine::ui::Image> m_friendPhoto;
    engine::Ref<engine::ui::Text> m_friendName;
    engine::Ref<engine::ui::Text> m_friendLevel;

    // The player record whose equipment callback this screen holds, and its token.
    std::weak_ptr<PlayerVO> m_EquipOwner;
    // Belongs to the record above and means nothing for another one. The record can die first, so
    // lock the weak pointer before using the token; on null there is no record left to unregister
    // from.
    int m_EquipToken = 0;
};
