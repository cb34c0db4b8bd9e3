/*
 * Holds the player's counters and changes them on server replies, timer ticks and purchases. Login
 * sends the request; OnLogin replaces the local player, overwrites the counters and then starts
 * the timers that depend on them. Between replies the energy and bunker ticks count locally, and
 * listeners learn of changes through BroadcastEvent. Timer callbacks capture a bare `this` and the
 * reply handlers are bound to it, so the destructor has to destroy the timers and unregister the
 * handlers.
 */
#include "game/Account.h"

#include <charconv>
#include <climits>

#include "config/FortressConfig.h"
#include "config/PlayerExpConfig.h"
#include "config/TextConfig.h"
#include "engine/PlayerPrefs.h"
#include "entity/Hoster.h"
#include "framework/BroadcastEvent.h"
#include "framework/Debugger.h"
#include "framework/Device.h"
#include "framework/EventConst.h"
#include "framework/GameConst.h"
#include "framework/Timer.h"
#include "game/AccountEvent.h"
#include "game/CoinType.h"
#include "game/InventoryManager.h"
#include "game/PlayerVO.h"
#include "net/GameServer.h"
#include "scene/SceneManager.h"
#include "scene/WalkType.h"
#include "scene/WorldManager.h"
#include "sdk/SDKManager.h"
#include "sdk/SupportService.h"
#include "social/ChatEvent.h"
#include "social/FriendLogic.h"
#include "ui/framework/RedSpotManager.h"
#include "ui/framework/UIManager.h"
#include "ui/meta/UIWorld.h"

namespace {
constexpr const char* kGuidKey = "guid";
constexpr int kHeartBeatSeconds = 10;
constexpr int kLocalPlayerRow = 10000;

// An absent bag becomes null, which lets the inventory tell it from an empty one; the protobuf
// getter alone would return an empty message for both. The copy also outlives the reply.
std::shared_ptr<proto::BagProto> BagOf(bool present, const proto::BagProto& bag) {
    return present ? std::make_shared<proto::BagProto>(bag) : nullptr;
}
}  // namespace

Account::Account() {
    m_FriendLogic = std::make_unique<EH::FriendLogic>();
    m_Hoster = std::make_unique<Hoster>();
    // OnLogin later overwrites currentEneryTime and fullEnergy but not recoverEneryTime or
    // maxEnergy. Recovery by time stops at fullEnergy, while AddEnergy may go beyond it up to
    // maxEnergy.
    currentEneryTime = 300;
    recoverEneryTime = 300;
    maxEnergy = 150;
    fullEnergy = 100;
}

Account::~Account() {
    for (auto* timer : {&m_HeartBeatTimer, &m_EneryTimer}) {
        if (*timer) (*timer)->Destroy();
    }
    for (const auto& [id, timer] : m_FortressTimers) timer->Destroy();
    if (m_Self) m_Self->Dispose();
    // Unregisters from the connection remembered by RegisterReplies, which need not be the current
    // one; there is nothing to undo if none was registered.
    if (GameServer* server = m_Server.get()) {
        server->UnRegister(this, &Account::OnLogin);
        server->UnRegister(this, &Account::ReceiveHeartBeat);
    }
}

// --- Login ---

void Account::RegisterReplies(GameServer& server) {
    // One registration per connection, however often the player logs in.
    if (m_Server.get() == &server) return;
    server.Register(this, &Account::OnLogin);
    server.Register(this, &Account::ReceiveHeartBeat);
    // Remembering the connection is what makes the next call for it return early.
    m_Server = engine::Ref<GameServer>(&server);
}

void Account::Login() {
    GameServer& server = GameServer::Instance();
    server.Clear();
    const std::string stored =
        engine::PlayerPrefs::HasKey(kGuidKey) ? engine::PlayerPrefs::GetString(kGuidKey) : "";
    if (!stored.empty()) {
        int64_t value = 0;
        const auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), value);
        // The end check matters: "12x" parses as 12 without an error and is refused only because
        // text is left over.
        if (error == std::errc() && end == stored.data() + stored.size()) {
            server.SetGuid(value);
        } else {
            Debugger::LogWarning("the stored guid is not a number; logging in without it");
        }
    }
    Debugger::Log("角色guid = " + stored);
    // The handlers are in place before the request goes out, so the reply finds them.
    RegisterReplies(server);
    Debugger::LogFormat("[Login] platform = {0}, social ID = {1}, social platform = {2}", platform, socialId,
                        socialPlatform);
    proto::Message::CS_Login request;
    // Empty texts are left out of the request, while the social id is sent even when it is 0.
    if (!platform.empty()) request.set_platform(platform);
    request.set_socialid(socialId);
    if (!socialPlatform.empty()) request.set_socialplatform(socialPlatform);
    request.set_version(Device::GeVersion());
    server.Send(request);
}

void Account::OnLogin(const proto::Message::SC_Login& reply) {
    GameServer::Instance().SetGuid(reply.guid());
    // Stored at once, so that the next Login can present the same guid.
    engine::PlayerPrefs::SetString(kGuidKey, std::to_string(reply.guid()));
    engine::PlayerPrefs::Save();

    auto player = std::make_shared<proto::PlayerProto>();
    if (reply.has_player()) {
        *player = reply.player();
    } else {
        Debugger::LogError("login reply without a player record; the player starts from an empty one");
    }
    // The local player has this fixed row id whatever the server sent; the account's real id is
    // kept in `guid`.
    player->set_id(kLocalPlayerRow);
    // The old player's timers and reply handler go with it: the server never gets doubled losses.
    if (m_Self) m_Self->Dispose();
    // A pointer taken earlier from self() still refers to the old, disposed player, so holders
    // must fetch it again after a login.
    m_Self = std::make_shared<PlayerVO>(std::move(player));

    guid = reply.guid();
    level = reply.level();
    isNew = reply.isnew() == 1;
    exp = reply.exp();
    energy = reply.energy();
    // The reply's maxenergy is the ceiling for recovery by time and goes to fullEnergy, not to the
    // field maxEnergy.
    fullEnergy = reply.maxenergy();
    coin = reply.coin();
    currentEneryTime = reply.recoverenerytime();
    shareLeftCount = reply.sharecount();
    currentMapId = reply.currentmapid();
    resetPointGold = reply.resetskillpointgold();
    m_AllowChat = reply.allowchat();
    FillFortressInfo(reply);

    if (reply.movetype() != 0) {
        toMapId = reply.tomapid();
        reachTime = reply.reachtime();
        moveType = static_cast<WalkType>(reply.movetype());
        WorldManager::Instance().StartCountingMoveTime();
    } else {
        // Standing still is stored as a journey to the current map with no time left, which clears
        // the travel state of an earlier login.
        moveType = WalkType::STAY;
        toMapId = currentMapId;
        reachTime = 0;
    }

    StartHeartBeatTimer();
    // Has to follow the counters above, because it compares energy with fullEnergy to decide
    // whether a timer is needed.
    StartEnergyTimer();
    InventoryManager::Instance().Init(BagOf(reply.has_pockets(), reply.pockets()),
                                      BagOf(reply.has_backpack(), reply.backpack()));
    SceneManager::Instance().isFromStart = true;
    if (isNew) SceneManager::Instance().EnterHome();
    // The argument is true for a returning player and false for a new one. It goes out after the
    // state is filled, so listeners read the new values.
    BroadcastEvent::Dispatch(AccountEvent::LOGIN_SUCCESS, Args{!isNew});
    if (m_AllowChat != 0) StartChatService();
    GameServer::Instance().Send(proto::Message::CS_ReqFriends());
    StartPushMessaging();
}

void Account::StartPushMessaging() {
    SDKManager& sdk = SDKManager::Instance();
    if (!sdk.IsFirebaseInited()) {
        // The SDK manager hands the ids over itself when the token arrives.
        sdk.initFirebase();
        return;
    }
    // Reached when the SDK was already up, for instance on a later login. Without a token there is
    // nothing to pass on yet.
    if (sdk.fcmToken().empty() || !m_Self) return;
    const auto support = SupportService::Fetch();
    support->SetUserId(std::to_string(m_Self->uuid()));
    support->SetPushToken(sdk.fcmToken());
}

// --- Heartbeat ---

void Account::StartHeartBeatTimer() {
    // The timer is made once and then reused. A running one is left alone, so a repeated login
    // reply does not shift its beat.
    if (!m_HeartBeatTimer) {
        m_HeartBeatTimer = Timer::Create(
            kHeartBeatSeconds, [this](const Arg& data) { StartHeartBeat(data); }, {}, true);
    } else if (m_HeartBeatTimer->isRunning()) {
        return;
    }
    // A timer that was stopped starts again with the full interval.
    m_HeartBeatTimer->Reset(kHeartBeatSeconds);
    m_HeartBeatTimer->Start();
}

void Account::StopHeartBeatTimer() {
    if (m_HeartBeatTimer) m_HeartBeatTimer->Stop();
}

bool Account::heartBeatRunning() const {
    return m_HeartBeatTimer && m_HeartBeatTimer->isRunning();
}

// The heartbeat is a mail sync request; its answer arrives in ReceiveHeartBeat and switches the
// mail red spot on or off.
void Account::StartHeartBeat(const Arg&) {
    GameServer::Instance().Send(proto::Message::CS_Mail_Sync());
}

void Account::ReceiveHeartBeat(const proto::Message::SC_Mail_Sync& msg) {
    WorldManager::Instance().redSpotMgr.GetRedSpot("mail")->setIsActive(msg.unreadmailcount() > 0);
}

// --- Chat ---

void Account::StartChatService() {
    // Also reached from OnLogin, where any non-zero permission from the server is thereby stored
    // as 1.
    m_AllowChat = 1;
    BroadcastEvent::Dispatch(ChatEvent::START_CHAT_SERVICE, Args{});
}

void Account::StopChatService() {
    m_AllowChat = 0;
    BroadcastEvent::Dispatch(ChatEvent::STOP_CHAT_SERVICE, Args{});
}

// --- Energy ---

void Account::DropEnergyTimer() {
    if (!m_EneryTimer) return;
    m_EneryTimer->Destroy();
    // The null pointer is the record that recovery is off: energyTimerRunning and StartEnergyTimer
    // test the pointer, not the timer.
    m_EneryTimer = nullptr;
}

// Brings the timer into line with the energy, so it can be called after any change. Below the
// ceiling one timer is made and an existing one goes on undisturbed; at or above it the timer is
// dropped.
void Account::StartEnergyTimer() {
    if (energy < fullEnergy) {
        if (m_EneryTimer) return;
        m_EneryTimer = Timer::Create(
            1, [this](const Arg& data) { CheckRecoverEnergy(data); }, {}, true);
        m_EneryTimer->Start();
        return;
    }
    DropEnergyTimer();
}

void Account::StopEnergyTimer() {
    // A call while energy is still below the ceiling does nothing, so recovery cannot be stopped
    // early this way.
    if (energy >= fullEnergy) DropEnergyTimer();
}

void Account::CheckRecoverEnergy(const Arg&) {
    // One tick is one second. With 99 energy, a ceiling of 100 and currentEneryTime at 1, the tick
    // reaches 0, AddEnergy makes it 100 and StartEnergyTimer drops the timer; the countdown is
    // then set back to recoverEneryTime.
    if (--currentEneryTime <= 0) {
        if (static_cast<int64_t>(energy) + 1 > fullEnergy) {
            energy = fullEnergy;
            DropEnergyTimer();
        } else {
            // The point is granted locally by handing the reply handler a success message made
            // here; nothing is sent to the server.
            proto::Message::SC_RecoverEnergy recovered;
            recovered.set_code(0);
            OnRecoverEnergy(recovered);
        }
        currentEneryTime = recoverEneryTime;
    }
    BroadcastEvent::Dispatch(AccountEvent::UPDATE_RECOVER_ENERGY_TIME, Args{});
}

void Account::OnRecoverEnergy(const proto::Message::SC_RecoverEnergy& msg) {
    if (msg.code() != 0) {
        Debugger::LogError("Message.SC_RecoverEnergy 返回错误!");
        return;
    }
    AddEnergy(1);
}

void Account::AddEnergy(int value) {
    // Widened to 64 bits so that a large value cannot overflow before it is capped.
    if (static_cast<int64_t>(energy) + value > maxEnergy) {
        energy = maxEnergy;
    } else {
        energy += value;
        // Covers both directions. With a ceiling of 100 and a cap of 150, 95 + 10 gives 105 and
        // drops the timer, and 105 - 10 gives 95 and starts it.
        StartEnergyTimer();
    }
    BroadcastEvent::Dispatch(AccountEvent::UPDATE_ENERGY, Args{});
}

void Account::StartAddEnergy(int value) {
    if (static_cast<int64_t>(energy) + value > maxEnergy) {
        energy = maxEnergy;
    } else {
        // A countdown already at 0 would grant a point on the first tick, so it gets a full period
        // before the timer can start.
        if (currentEneryTime <= 0) currentEneryTime = recoverEneryTime;
        energy += value;
        StartEnergyTimer();
    }
    BroadcastEvent::Dispatch(AccountEvent::UPDATE_ENERGY, Args{});
}

void Account::SyncEnergy(int value) {
    // Taken over as given, without the maxEnergy cap. The timer is not touched: a caller that
    // crosses fullEnergy has to call StartEnergyTimer or StopEnergyTimer itself.
    energy = value;
    BroadcastEvent::Dispatch(AccountEvent::UPDATE_ENERGY, Args{});
}

void Account::RefillEnergy() {
    // The price is tested before the dialog opens; BuyEnergy, which runs on confirmation, does not
    // test it again.
    if (coin < fullEnergyCostCoin) {
        Debugger::LogError("当前金币不够！");
        return;
    }
    UIManager::Instance().ShowConfimsTip(
        TextConfig::GetLanguangeString("", "REFILL ENERGY"),
        TextConfig::GetLanguangeString("", "DO YOU WANNA REFILL ENERGY?"), [this] { BuyEnergy(); }, nullptr,
        false);
}

void Account::ShowShareTip() {
    const std::string title = TextConfig::GetLanguangeString("NOT_ENOUGH_ENGERY_TIPS2", "REFILL ENERGY");
    // The price is written out in this text, so it has to be changed together with
    // fullEnergyCostCoin.
    const std::string buy = TextConfig::GetLanguangeString("UI_WORLDMAP_JURNEY_BUY", "BUY") + "(25 coins)";
    const std::string share = TextConfig::GetLanguangeString("NOT_ENOUGH_ENGERY_TIPS2", "FREE ENERGY");
    // The coin test passed near the end is the same as in RefillEnergy: 25 coins are enough, 24
    // are not.
    UIManager::Instance().ShowAdvancedTip(
        title, "", [this] { BuyEnergy(); }, [this] { ShareForEnergy(); }, false, "tips/tip_share_bg", buy,
        share, coin > fullEnergyCostCoin - 1, true);
}

void Account::BuyEnergy() {
    // The server refills its own copy; its reply is not awaited.
    GameServer::Instance().Send(proto::Message::CS_RefillEnergy());
    // Adding the difference lands exactly on fullEnergy: 40 of 100 gets 60. AddEnergy then drops
    // the recovery timer, and AddCoin takes the price and redraws the world map.
    AddEnergy(fullEnergy - energy);
    AddCoin(static_cast<int>(CoinType::coin), -fullEnergyCostCoin);
}

void Account::ShareInvite() {
    SDK::ShareParams params;
    params.contentUrl = GameConst::SocialPageUrl();
    params.contentTitle =
        TextConfig::GetLanguangeString("INVITE_FEED_TITLE", "'Emberhold' Don't let that zombie bite me！！");
    params.contentDescription = TextConfig::GetLanguangeString(
        "INVITE_FEED_DEF_TEXT",
        "Oh, God! I'm alive! I'm still alive!! It's really exciting!\nHowever...buddy, so far the situation "
        "in "
        "this city still terrible, just come to join 'Emberhold' to help me. We might live more longer if we "
        "stay cooperative.\nOh! By the way,  I prepared a gift for you , just in your house, go to download "
        "the "
        "game and have a look!\n\nInvitation from Emberhold");
    SDKManager::Instance().shareLinkTo(params);
}

void Account::ShareForEnergy() {
    ShareInvite();
}

// --- Experience, level and coins ---

int64_t Account::maxExp() const {
    const auto row = PlayerExpConfig::Instance().GetItem(level);
    // The 0 means that the table has no row for this level, so test it before dividing by the
    // result.
    return row ? row->exp : 0;
}

void Account::AddExp(int64_t value) {
    // Sums saturate: the counters come from the server and the rows from the table.
    const auto sum = [](int64_t a, int64_t b) {
        int64_t out = 0;
        // A sum can only overflow when both operands have the same sign, so the sign of `b` alone
        // tells which limit to use.
        return __builtin_add_overflow(a, b, &out) ? (b > 0 ? INT64_MAX : INT64_MIN) : out;
    };
    auto row = PlayerExpConfig::Instance().GetItem(level);
    int levels = 0;
    int64_t carry = value;
    // Each pass completes one level. With 80 exp, rows of 100 and 200 and a gain of 150, the sum
    // of 230 passes 100 and carries 130; that is below 200, so the result is one level and 130
    // exp. The loop ends because each pass looks up the next level and stops at the first missing
    // row.
    while (row && sum(exp, carry) >= row->exp) {
        carry = sum(exp, carry) - row->exp;
        // From the second pass on only the carry counts; the old experience is already contained
        // in it.
        exp = 0;
        ++levels;
        row = PlayerExpConfig::Instance().GetItem(level + levels);
    }
    // Past the last row the rest is kept here and not thrown away.
    exp = sum(exp, carry);
    const std::string tip = TextConfig::GetLanguangeString("TIP_EXP_GET", "+ {0}EXP");
    UIManager::Instance().ShowPlayerTextExp(StringFormat::Format(tip, value));
    // Sent before AddLevel, so listeners see the new experience together with the old level; the
    // level event follows.
    BroadcastEvent::Dispatch(EventConst::PLAYER_EXP_CHANGE, Args{});
    if (levels > 0) AddLevel(levels);
}

void Account::AddLevel(int value) {
    // Raised before Upgrade and the event, so whatever they trigger reads the final level.
    level += value;
    // One upgrade however many levels were gained.
    if (m_Self) m_Self->Upgrade();
    BroadcastEvent::Dispatch(EventConst::PLAYER_LEVEL_CHANGE, Args{});
}

// Negative amounts spend. Energy goes through AddEnergy with its cap and timer, while coins are
// added as they are, so the caller has to make sure there are enough. Other types change nothing,
// yet the world map is still refreshed.
void Account::AddCoin(int coinType, int num) {
    switch (static_cast<CoinType>(coinType)) {
        case CoinType::energy:
            AddEnergy(num);
            break;
        case CoinType::coin:
            coin += num;
            break;
        default:
            break;
    }
    UIManager::Instance().Do<UIWorld>(UICmd::Refresh, Args{});
}

void Account::AddSkillPoint() {
    // Reads the row of the level as it stands now, so one call grants the points of one level even
    // after several were gained at once.
    const auto row = PlayerExpConfig::Instance().GetItem(level);
    if (!row || !m_Self || !m_Self->proto()) return;
    // Creates the blueprint record if the player has none, in which case the points count up from
    // 0.
    proto::BlueprintProto* info = m_Self->proto()->mutable_blueprintinfo();
    info->set_point(info->point() + row->skillpoint);
}

// --- Bunker countdowns ---

void Account::FillFortressInfo(const proto::Message::SC_Login& reply) {
    // The new login is the whole truth about open bunkers: countdowns of the last one end here.
    for (const auto& [id, timer] : m_FortressTimers) timer->Destroy();
    m_FortressTimers.clear();
    m_fortressInfo.assign(reply.fortressinfo().begin(), reply.fortressinfo().end());
    // Entries of the previous login must go too, or GetFortressLeftTime would still report bunkers
    // that the new reply does not name.
    m_fortressLeftTimeDict.clear();
    for (const proto::FortressProto& fortress : m_fortressInfo) {
        m_fortressLeftTimeDict[fortress.id()] = fortress.lefttime();
        StartFortressCountDown(fortress.id(), true);
    }
}

void Account::StartFortressCountDown(int mapId, bool isLoginn) {
    if (!isLoginn) {
        for (const proto::FortressProto& fortress : m_fortressInfo) {
            if (fortress.id() != mapId) continue;
            Debugger::LogWarning("这个地图已经开启");
            return;
        }
    }
    // An id that already has a time or a timer is left alone. A second timer would be started but
    // not stored, because emplace keeps the first one, and DropFortressTimer could then not reach
    // it.
    if (isLoginn || m_fortressLeftTimeDict.count(mapId) != 0 || m_FortressTimers.count(mapId) != 0) return;
    // The map id travels as the timer's argument, so a single callback serves all the bunkers.
    auto timer = Timer::Create(
        1, [this](const Arg& data) { FortressCountDown(data); }, Arg(mapId), true);
    timer->Start();
    m_FortressTimers.emplace(mapId, std::move(timer));
}

void Account::DropFortressTimer(int mapId) {
    const auto it = m_FortressTimers.find(mapId);
    if (it == m_FortressTimers.end()) return;
    it->second->Destroy();
    m_FortressTimers.erase(it);
}

void Account::FortressCountDown(const Arg& data) {
    // A copy, still usable in the broadcast after DropFortressTimer has destroyed the timer that
    // passed `data`.
    const int id = data.GetInt();
    auto it = m_fortressLeftTimeDict.find(id);
    if (it != m_fortressLeftTimeDict.end()) {
        --it->second;
    } else {
        // The first tick without an entry takes the full time from the table and does not count
        // down yet. A table value of 3 is thus announced as 3, 2, 1, 0, and the fourth tick drops
        // the timer.
        it = m_fortressLeftTimeDict.emplace(id, FortressConfig::Instance().GetFortressLeftTime(id)).first;
    }
    // The bunker has closed: the entry stays at 0 until the hud reads it, and nothing counts on.
    if (it->second <= 0) DropFortressTimer(id);
    BroadcastEvent::Dispatch(EventConst::SHOW_FORTRESS_LEFT_TIME, Args{id});
}

int Account::GetFortressLeftTime(int mapId) {
    const auto it = m_fortressLeftTimeDict.find(mapId);
    if (it == m_fortressLeftTimeDict.end()) return 0;
    // Reading changes state here: the first read of a finished countdown removes its entry. Later
    // reads return 0 as well, because the entry is gone.
    if (it->second == 0) {
        m_fortressLeftTimeDict.erase(it);
        return 0;
    }
    return it->second;
}
