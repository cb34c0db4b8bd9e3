#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "config/PlayerDD.h"
#include "engine/Ref.h"
#include "framework/Args.h"
#include "game/BodyPartDict.h"
#include "game/ChangeHandler.h"
#include "game/DigestionSystem.h"
#include "game/EquipPart.h"
#include "game/EquipsVO.h"
#include "game/ICharacterVO.h"
#include "game/ReviveData.h"
#include "net/proto/Data.pb.h"
#include "net/proto/Message.pb.h"

struct AnimationDD;
class EquipVO;
class GameServer;
class PropVO;
class Timer;

// The logged-in player's state: the record of the login reply, the player row, the worn equipment, and the
// survival meters. Every loss is reported to the server as it happens; the local state changes at once.
class PlayerVO : public ICharacterVO, public std::enable_shared_from_this<PlayerVO> {
public:
    using ChangeHandler = ::ChangeHandler<int>;

    // Takes the record as it is (the login has set its row id). No timer runs yet.
    explicit PlayerVO(std::shared_ptr<proto::PlayerProto> proto);
    ~PlayerVO() override;
    PlayerVO(const PlayerVO&) = delete;
    PlayerVO& operator=(const PlayerVO&) = delete;

    // Ends this player for good: destroys its timers and removes its reply handler. Called when a login
    // replaces it, so an old player never reports losses next to the new one.
    void Dispose();

    // IEntityVO and ICharacterVO
    int64_t uuid() const override { return m_Proto ? m_Proto->uuid() : 0; }
    int32_t id() const override { return m_Proto ? m_Proto->id() : 0; }
    std::string path() const override { return m_Config ? m_Config->model : std::string(); }
    std::string name() const override { return m_Proto ? m_Proto->name() : std::string(); }
    std::string minimapicon() const override { return "minimap/Icon_small_11"; }
    std::string minimapdeadicon() const override { return "minimap/Icon_small_18"; }
    std::string minimapspecial() const override { return std::string(); }
    // Forgets the equipment subscribers, the record and the row; the timers keep running.
    void Destroy() override;
    std::shared_ptr<const CharacterDD> data() const override { return m_Config; }
    void AddHealth(int value) override;
    bool isDead() const override { return health() <= 0; }
    int view() const override { return m_Config ? m_Config->view : 0; }
    float range() const override;
    int health() const override { return m_Proto ? m_Proto->health() : 0; }
    int maxHealth() const override { return m_Proto ? m_Proto->maxhealth() : 0; }
    int attack() const override;
    int defense() const override;

    const std::shared_ptr<proto::PlayerProto>& proto() const { return m_Proto; }
    const std::shared_ptr<const PlayerDD>& config() const { return m_Config; }
    const std::shared_ptr<EquipsVO>& equips() const { return m_Equips; }
    std::shared_ptr<EquipVO> mainWeapon() const;
    std::shared_ptr<PropVO> assistProp() const;
    std::shared_ptr<const AnimationDD> mainWeaponAnimation() const;
    float attackSpeed() const;
    int moveSpeed() const;
    std::string GetBodyAssetPath(EquipPart key) const;

    // A temporary cut of `speed` percent for `dalyTime` seconds; a smaller cut than the current one is
    // ignored.
    void AdddPeriodMoveSpeed(int speed, int dalyTime);
    int periodMoveSpeed() const { return m_periodMoveSpeed; }

    void StartDigestion();
    void StopDigestion();
    void StopDigestionAndBleed(const Args& args);
    void StartHungerTimer();
    void StopHungerTimer();
    void StartThirstyTimer();
    void StopThirstyTimer();

    void AddHunger(int value);
    void AddThirsty(int value);
    void SyncHunger(int value);
    void SyncThirsty(int value);
    void SyncHealth(int value);
    bool IsHungerFull() const { return hungerSystem.value >= hungerSystem.maxValue; }
    bool IsHungerZero() const { return hungerSystem.value <= 0; }
    bool IsThirstyFull() const { return thirstySystem.value >= thirstySystem.maxValue; }
    bool IsThirstyZero() const { return thirstySystem.value <= 0; }

    void StartBleeding();
    void StopBleeding();
    void AddBleedNum(int value) { bleedHealthNum += value; }

    void AddFeedBuff(int id);
    void Revive();
    void Upgrade();
    void UpgradeSkillPoint();

    DigestionSystem hungerSystem;
    DigestionSystem thirstySystem;
    int bleedInterval = 0;
    int currentBleedTime = 0;
    int bleedHealthNum = 0;
    bool isBleeding = false;
    bool isDying = false;
    ChangeHandler onHealthChange;
    ChangeHandler onEquipChange;

private:
    void StartMeter(DigestionSystem& meter, void (PlayerVO::*tick)());
    void CheckConsumeHunger();
    void CheckConsumeThirsty();
    void CheckBleeding();
    void OnConsumeHunger(const proto::Message::SC_ConsumeHunger& msg);
    void OnConsumeThirsty(const proto::Message::SC_ConsumeThirsty& msg);
    void OnGetReviveMsg(const proto::Message::SC_Revive& msg);
    void RegisterMsg();
    void RaiseHealth();
    static void SetMeter(DigestionSystem& meter, int64_t value);
    static void DestroyTimer(std::shared_ptr<Timer>& timer);

    std::shared_ptr<proto::PlayerProto> m_Proto;
    std::shared_ptr<const PlayerDD> m_Config;
    std::shared_ptr<EquipsVO> m_Equips;
    BodyPartDict m_BodyPartDict;
    ReviveData m_reviveData;
    std::shared_ptr<Timer> m_bleedTimer;
    int m_periodMoveSpeed = 0;
    std::shared_ptr<Timer> m_periodMoveSpeedTimer;
    // The connection the reply handler was registered with.
    engine::Ref<GameServer> m_Server;
};
