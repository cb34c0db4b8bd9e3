#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Ref.h"
#include "framework/Arg.h"
#include "framework/BaseInstance.h"
#include "net/proto/Data.pb.h"
#include "net/proto/Message.pb.h"

// The travel state belongs to the world map; zero is STAY.
enum class WalkType : int;

namespace EH {
class FriendLogic;
}
class GameServer;
class Hoster;
class PlayerVO;
class Timer;

// The signed-in player's account: the server's account id, level, experience, coins, energy, travel state,
// share and gift counters, the chat permission and the bunker countdowns. It owns the local player's state.
class Account : public BaseInstance<Account> {
public:
    Account();
    ~Account();
    Account(const Account&) = delete;
    Account& operator=(const Account&) = delete;

    // The local player; null until the first login reply, replaced by every later one.
    static std::shared_ptr<PlayerVO> self() { return HasInstance() ? Instance().m_Self : nullptr; }

    void Login();
    void OnLogin(const proto::Message::SC_Login& reply);

    // One heartbeat timer for the run: made by the first login reply, stopped by a re-login, started again by
    // the next login reply.
    void StartHeartBeatTimer();
    void StopHeartBeatTimer();
    void StartHeartBeat(const Arg& data);
    void ReceiveHeartBeat(const proto::Message::SC_Mail_Sync& msg);
    bool heartBeatRunning() const;

    bool IsAllowChat() const { return m_AllowChat != 0; }
    void StartChatService();
    void StopChatService();
    void ResetNew() { isNew = false; }

    // Energy recovery: one point every recoverEneryTime seconds while below fullEnergy.
    bool isEnergyFull() const { return energy >= fullEnergy; }
    void StartEnergyTimer();
    void StopEnergyTimer();
    void CheckRecoverEnergy(const Arg& data);
    void OnRecoverEnergy(const proto::Message::SC_RecoverEnergy& msg);
    void AddEnergy(int value);
    void StartAddEnergy(int value);
    void SyncEnergy(int value);
    void AddShareLeftCount(int delta) { shareLeftCount += delta; }
    bool energyTimerRunning() const { return m_EneryTimer != nullptr; }
    // Energy back to the ceiling for coins, after a confirm dialog; refused below the price.
    void RefillEnergy();
    // The out-of-energy offer: buy the refill, or share for free energy.
    void ShowShareTip();
    static constexpr int fullEnergyCostCoin = 25;

    // Experience with level-ups against the level table; the level-ups stop at the first level without a row.
    void AddExp(int64_t value);
    void AddLevel(int value);
    // The experience that completes the current level; 0 without a row.
    int64_t maxExp() const;
    // The skill points of the current level go to the local player's blueprint points.
    void AddSkillPoint();
    // An amount of a CoinType: coins and energy change, experience does not; the world map redraws its coins.
    void AddCoin(int coinType, int num);

    // Bunker countdowns.
    void StartFortressCountDown(int mapId, bool isLoginn);
    void FortressCountDown(const Arg& data);
    int GetFortressLeftTime(int mapId);
    void ClearFortressInfo(int mapId) { m_fortressLeftTimeDict.erase(mapId); }
    bool fortressCountingDown(int mapId) const { return m_FortressTimers.count(mapId) != 0; }

    // Account binding: a routine that posts the social identity to the binding service at `URL` and reports
    // the answer with "note_bind_sdk" or "note_change_bind". The caller runs it (engine::Iterate).
    struct AccountInfo;
    struct BindInfo;
    class BindIterator;
    std::shared_ptr<BindIterator> bind(int flag, std::string URL, std::string pt, std::string user,
                                       int64_t token, std::string openid,
                                       std::function<void(bool, int)> onLogin, std::string extraInfo);

    Hoster& hoster() const { return *m_Hoster; }
    EH::FriendLogic& friendLogic() const { return *m_FriendLogic; }

    int64_t guid = 0;
    int32_t level = 0;
    int64_t exp = 0;
    int32_t sendEnergyLeftCount = 0;
    int32_t getEnergyLeftCount = 0;
    int32_t energy = 0;
    int32_t maxEnergy = 0;
    int32_t fullEnergy = 0;
    int64_t coin = 0;
    int32_t currentMapId = 0;
    int32_t toMapId = 0;
    int32_t reachTime = 0;
    std::string selfName;
    WalkType moveType{};
    int32_t currentEneryTime = 0;
    int32_t recoverEneryTime = 0;
    int32_t shareLeftCount = 0;
    bool isNew = false;
    int32_t resetPointGold = 0;
    int64_t socialId = 0;
    std::string socialPlatform;
    std::string platform;
    std::string headUrl;

    // The invite to the game through the social network (the energy dialog and the friend window).
    static void ShareInvite();

private:
    void RegisterReplies(GameServer& server);
    void FillFortressInfo(const proto::Message::SC_Login& reply);
    void DropEnergyTimer();
    void BuyEnergy();
    void ShareForEnergy();
    void DropFortressTimer(int mapId);
    void StartPushMessaging();

    std::shared_ptr<PlayerVO> m_Self;
    std::unique_ptr<Hoster> m_Hoster;
    std::unique_ptr<EH::FriendLogic> m_FriendLogic;
    int32_t m_AllowChat = 0;
    std::shared_ptr<Timer> m_EneryTimer;
    std::shared_ptr<Timer> m_HeartBeatTimer;
    std::vector<proto::FortressProto> m_fortressInfo;
    std::unordered_map<int, int> m_fortressLeftTimeDict;
    // At most one countdown per field; each ends at 0 seconds, and a re-login ends them all.
    std::unordered_map<int, std::shared_ptr<Timer>> m_FortressTimers;
    // The connection the reply handlers were registered with.
    engine::Ref<GameServer> m_Server;
};
