#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "entity/Character.h"
#include "game/EquipPart.h"

class EquipVO;
class Player;
class PlayerVO;
class PlayerView;
class Timer;
class UIPlayerHud;
class UIPlayerOpenHud;
namespace engine {
class CharacterController;
class GameObject;
class NavMeshAgent;
}  // namespace engine

// What every player body has: its PlayerVO, a character controller and a navigation agent on the view, the
// Normal/Sneak body state, animations chosen by the main weapon, the worn equipment models, the floating
// health texts and, for the account's own figure, the head hud and the progress hud.
class BasePlayer : public Character {
public:
    enum class State { Normal = 0, Sneak = 1 };

    using Character::Character;
    // A figure dropped without Destroy still leaves no callback behind.
    ~BasePlayer() override;
    BasePlayer(const BasePlayer&) = delete;
    BasePlayer& operator=(const BasePlayer&) = delete;

    // The local player's character; null while none lives (the scene that holds it owns it).
    static std::shared_ptr<Player> self() { return s_Self.lock(); }
    static void setSelf(const std::shared_ptr<Player>& player) { s_Self = player; }

    void Init(std::shared_ptr<IEntityVO> data) override;
    void Destroy() override;

    const std::shared_ptr<PlayerVO>& playerVO() const { return m_PlayerVO; }
    bool isDead() const;
    bool isHungerZero() const;
    bool isThirstyZero() const;
    bool isBleeding() const;
    bool isStarving() const { return isHungerZero() || isThirstyZero(); }
    // Whether the huds and the text tip are made: the full in-scene figure.
    virtual bool isSuper() const { return true; }
    bool isSneak() const override { return m_State == State::Sneak; }
    State state() const { return m_State; }
    // Raises "player_change_sneak" only for a change.
    void SetState(State state);

    std::vector<ActionType> actionList() const override;
    std::string defaultAnim() const override;
    std::string moveAnim() const override;
    // A bare hand picks one of its three swings; animKeysName answers the same one until the next pick.
    std::string attackAnim() const override;
    std::string animKeysName() const override;
    float attackSpeed() const override;
    void DoDefaultAction() override;

    bool collecting = false;
    void StopInteract() { collecting = false; }
    void UseAssist();
    void ShowOpenHud(float seconds, std::function<void()> onComplete);
    void HideOpenHud();
    // A tool in the hand without changing the equipment.
    void SwitchMain(const std::shared_ptr<EquipVO>& equip);
    void ResetMain();
    engine::GameObject* GetEquipGO(EquipPart part) const;
    void PlayAtlEffect();
    void StartDigestion();
    void StopDigestion();
    void StopAllBodyState(const Args& args);
    void OnDoDefaultHandler(const Args& args);
    PlayerView* playerView() const;
    // Tags the view's root object.
    void SetTag(const std::string& tag);
    // Empty for a figure other than the account's own.
    const std::shared_ptr<UIPlayerHud>& playerHud() const { return m_playerHud; }
    const std::shared_ptr<UIPlayerOpenHud>& openHud() const { return m_OpenHud; }
    engine::CharacterController* cc() const { return m_cc.get(); }
    engine::NavMeshAgent* navAgent() const { return m_navAgent.get(); }

    static constexpr std::array<const char*, 3> m_NormalAttackNames{"atk1_kongshou", "atk2_kongshou",
                                                                    "atk3_kongshou"};

protected:
    void CreateView() override;
    void AddEvent() override;
    void RemoveEvent() override;
    void OnDestroy() override;
    virtual void InitCharacterController();
    virtual void InitNavAgent();
    virtual void OnInited();
    void OnEquipChangeHandler(int index);
    virtual void OnHealthChangeHandler(int change);
    bool IsAccountOwn() const;

    std::shared_ptr<Timer> m_Timer;

private:
    void Equip(int index);
    void Unsubscribe();

    static inline std::weak_ptr<Player> s_Self;

    std::shared_ptr<PlayerVO> m_PlayerVO;
    int m_EquipToken = 0;
    int m_HealthToken = 0;
    State m_State = State::Normal;
    engine::Ref<engine::CharacterController> m_cc;
    engine::Ref<engine::NavMeshAgent> m_navAgent;
    std::shared_ptr<UIPlayerHud> m_playerHud;
    std::shared_ptr<UIPlayerOpenHud> m_OpenHud;
    mutable std::string m_BareAttack;
};
