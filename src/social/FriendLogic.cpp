/*
 * Turns the social network's friend answer into a list of ids, announces those ids to the game
 * server and keeps the friend rows the server sends back. Control runs from reqGetFriendInfoList
 * through onGetFBFriendList to reqFriendState, which waits for the game login, registers the reply
 * handlers and sends; handleReqFriends then rebuilds the list. The gift handlers change rows of
 * that list in place and copy the server's remaining counts into Account. Rows are shared pointers
 * held by both _friendList and _friendDic, so one edit shows in both.
 */
#include "social/FriendLogic.h"

#include <algorithm>

#include "framework/BroadcastEvent.h"
#include "framework/Debugger.h"
#include "framework/StringFormat.h"
#include "framework/Timer.h"
#include "framework/Util.h"
#include "game/Account.h"
#include "net/GameServer.h"
#include "sdk/SDKManager.h"
#include "startup/GameManager.h"
#include "ui/framework/UIManager.h"
#include "ui/meta/UIFriend.h"
#include "ui/meta/UIWorld.h"

namespace EH {

using proto::Message;

FriendLogic::FriendLogic() = default;

// The timer's callback captures this, so the timer has to end before the object does. The handlers
// are removed from the connection they were registered with; when none was registered, or it is
// already gone, there is nothing to undo.
FriendLogic::~FriendLogic() {
    if (m_RetryTimer) m_RetryTimer->Destroy();
    GameServer* server = m_Server.get();
    if (!server) return;
    server->UnRegister(this, &FriendLogic::OnShareCallBack);
    server->UnRegister(this, &FriendLogic::onReceive);
    server->UnRegister(this, &FriendLogic::onSend);
    server->UnRegister(this, &FriendLogic::handleReqFriends);
}

// --- The friend road ---

void FriendLogic::reqGetFriendInfoList() {
    SDKManager& sdk = SDKManager::Instance();
    // Without a social login the announcement still goes out, carrying whatever ids are already
    // held.
    if (!sdk.getIsLoggedIn()) {
        reqFriendState({});
        return;
    }
    sdk.getFriendsInfoList([this](const Arg& result) { onGetFBFriendList(result); });
}

void FriendLogic::onGetFBFriendList(const Arg& result) {
    const auto friends = result.Is<std::shared_ptr<std::vector<SDK::FriendInfo>>>()
                             ? result.GetObject<std::vector<SDK::FriendInfo>>()
                             : nullptr;
    // An argument of another type ends up here as well as a null list. _isGetFriend stays false,
    // so getOnlineFriendList will ask again.
    if (!friends) {
        reqFriendState({});
        return;
    }
    _isGetFriend = true;
    if (friends->empty()) {
        // An empty answer falls back on the ids saved by an earlier run or login; with nothing
        // saved, _friendUidList keeps its current value.
        const std::string stored = Util::GetString(kFriendUidListKey);
        if (!stored.empty()) _friendUidList = Util::StringToTypeArray<std::string>(stored, '_');
        reqFriendState({});
        return;
    }
    _friendInfoList = *friends;
    std::vector<std::string> ids;
    // Rows for the social friends until the server answers: each only carries the social id.
    _friendList.clear();
    // Placeholders have no uuid yet and stay out of the dictionary, so IsFriend answers false for
    // everyone until the server's reply arrives.
    _friendDic.clear();
    for (SDK::FriendInfo& info : _friendInfoList) {
        info.name = info.first_name + " " + info.last_name;
        ids.push_back(std::to_string(info.id));
        auto placeholder = std::make_shared<proto::BaseFrdInfo>();
        placeholder->set_token(ids.back());
        _friendList.push_back(std::move(placeholder));
    }
    // Ids 12 and 34 are stored as "12_34", the form the empty-answer branch splits again. This
    // must come before the move below, which empties ids.
    Util::SetString(kFriendUidListKey, Util::ArrayToString(ids, '_'));
    _friendUidList = std::move(ids);
    reqFriendState({});
}

void FriendLogic::reqFriendState(const Arg&) {
    if (!GameManager::Instance().IsLogedIn) {
        // One timer asks again each second until the login has completed.
        if (!m_RetryTimer) {
            m_RetryTimer = Timer::Create(
                1, [this](const Arg& data) { reqFriendState(data); }, {}, true);
            m_RetryTimer->Start();
        }
        return;
    }
    // Reached on the first call after login, whether from the timer or from elsewhere. Without
    // ending the timer here the ids would be announced again every second.
    if (m_RetryTimer) {
        m_RetryTimer->Destroy();
        m_RetryTimer.reset();
    }
    // Handlers go in before the request is sent, so its reply finds them.
    RegisterMsg();
    Message::CS_Friend_Tokens request;
    // With no ids known the request still goes out, just without tokens.
    if (_friendUidList)
        for (const std::string& id : *_friendUidList) request.add_tokens(id);
    GameServer::Instance().Send(request);
    _isSendFriendTokens = true;
}

void FriendLogic::RegisterMsg() {
    GameServer& server = GameServer::Instance();
    // Once per connection: a second social login must not handle every reply twice.
    if (m_Server.get() == &server) return;
    server.Register(this, &FriendLogic::OnShareCallBack);
    server.Register(this, &FriendLogic::onReceive);
    server.Register(this, &FriendLogic::onSend);
    server.Register(this, &FriendLogic::handleReqFriends);
    m_Server = engine::Ref<GameServer>(&server);
}

void FriendLogic::Refresh(bool world) {
    UIManager::Instance().Do<UIFriend>(UICmd::Refresh, Args{});
    if (world) UIManager::Instance().Do<UIWorld>(UICmd::Refresh, Args{});
}

void FriendLogic::handleReqFriends(const Message::SC_ReqFriends& reply) {
    // A failed reply leaves the previous rows and counts as they were.
    if (reply.code() != 0) {
        Debugger::LogError("好友数据返回错误 code = " + std::to_string(reply.code()));
        return;
    }
    _friendDic.clear();
    _friendList.clear();
    Account& account = Account::Instance();
    account.sendEnergyLeftCount = reply.sendenergyleftcount();
    account.getEnergyLeftCount = reply.getenergyleftcount();
    // Each entry is copied, and its name is replaced by the social name when its token equals a
    // social id. Of two entries with the same uuid the first is kept. Any nonzero status then
    // sorts ahead of zero, in reply order within each group: statuses 0, 1, 0, 2 become 1, 2, 0,
    // 0.
    for (const proto::BaseFrdInfo& entry : reply.friends()) {
        auto row = std::make_shared<proto::BaseFrdInfo>(entry);
        for (const SDK::FriendInfo& info : _friendInfoList)
            if (std::to_string(info.id) == row->token()) row->set_name(info.name);
        if (!_friendDic.emplace(row->uuid(), row).second) continue;
        _friendList.push_back(std::move(row));
    }
    // On-line players first; the order within each group is not kept.
    std::stable_sort(_friendList.begin(), _friendList.end(),
                     [](const Friend& a, const Friend& b) { return a->status() != 0 && b->status() == 0; });
    Refresh(true);
    BroadcastEvent::Dispatch("update_friend_list", Args{});
}

// --- Energy gifts and the share reward ---

void FriendLogic::onSend(const Message::SC_SendGiftEnergy& reply) {
    if (reply.code() != 0 || !reply.has_friend_()) return;
    const auto it = std::find_if(_friendList.begin(), _friendList.end(),
                                 [&](const Friend& row) { return row->uuid() == reply.friend_().uuid(); });
    if (it != _friendList.end()) (*it)->set_cangift(0);
    // The count is taken over even when the friend is no longer in the list.
    Account::Instance().sendEnergyLeftCount = reply.sendleftcount();
    Refresh(false);
}

void FriendLogic::onReceive(const Message::SC_GetGiftEnergy& reply) {
    if (reply.code() != 0 || !reply.has_friend_()) return;
    Account& account = Account::Instance();
    account.SyncEnergy(reply.energy());
    for (const Friend& row : _friendList)
        if (row->uuid() == reply.friend_().uuid()) row->set_havegift(0);
    account.getEnergyLeftCount = reply.getleftcount();
    Refresh(true);
}

void FriendLogic::OnShareSuccess() {
    // The reward is not granted here but in OnShareCallBack, once the server accepts; the event
    // below goes out without waiting for that.
    GameServer::Instance().Send(Message::CS_Share());
    Util::SetInt(kShareWallKey, 1);
    BroadcastEvent::Dispatch("facebook_share_success", Args{});
}

void FriendLogic::OnShareCallBack(const Message::SC_Share& reply) {
    if (reply.code() != 0) {
        Debugger::LogError("分享获取体力返回code = " + std::to_string(reply.code()));
        return;
    }
    Account& account = Account::Instance();
    account.AddShareLeftCount(-1);
    account.AddEnergy(kShareEnergy);
}

// --- Lookups ---

const SDK::FriendInfo* FriendLogic::getUserInfoByUserId(const std::string& token) const {
    // Ids are compared as decimal text, so "007" does not match id 7. The pointer refers into
    // _friendInfoList and is valid only until the next non-empty social answer replaces that list.
    for (const SDK::FriendInfo& info : _friendInfoList)
        if (std::to_string(info.id) == token) return &info;
    return nullptr;
}

std::string FriendLogic::getUserPictureByUserId(const std::string& token) const {
    const SDK::FriendInfo* info = getUserInfoByUserId(token);
    if (!info) return "";
    const auto it = info->picture.find("data");
    // An unknown user and a user without a "data" picture both give an empty string.
    return it == info->picture.end() ? std::string() : it->second.url;
}

std::string FriendLogic::getUserNameByUserId(const std::string& token) const {
    const SDK::FriendInfo* info = getUserInfoByUserId(token);
    return info ? info->first_name + " " + info->last_name : std::string();
}

std::string FriendLogic::getStateText(const proto::BaseFrdInfo& info) {
    if (info.status() == 0) return StringFormat::Format("<color=#ff2b01>{0}</color>", "Off-line");
    if (info.status() == 1) return StringFormat::Format("<color=#4ebf02>{0}</color>", "On-line");
    // Other statuses get no label, although the list sorts them with the players on line.
    return "";
}

void FriendLogic::AddSpecialFriend(const proto::BaseFrdInfo& info) {
    const bool known = std::any_of(_specialFriendList.begin(), _specialFriendList.end(),
                                   [&](const Friend& row) { return row->uuid() == info.uuid(); });
    // Stores its own copy; a later call with the same uuid does not update the first one.
    if (!known) _specialFriendList.push_back(std::make_shared<proto::BaseFrdInfo>(info));
}

FriendLogic::Friends FriendLogic::getOnlineFriendList() {
    if (SDKManager::Instance().getIsLoggedIn() && !_isGetFriend) reqGetFriendInfoList();
    // The caller gets a copy of the list that shares its rows. A later server reply builds new
    // rows, which this copy never sees; "update_friend_list" announces them.
    return _friendList;
}

FriendLogic::Friends FriendLogic::getUpdateOnlineFriendList() {
    reqGetFriendInfoList();
    return _friendList;
}

void FriendLogic::clearOnlineFriendList() {
    // List and dictionary are emptied together so that name and uuid lookups agree. The social
    // friends and their ids remain.
    _friendList.clear();
    _friendDic.clear();
}

FriendLogic::Friend FriendLogic::GetFriendInfo(const std::string& name) const {
    for (const Friend& row : _friendList)
        if (row->name() == name) return row;
    return nullptr;
}

bool FriendLogic::IsInBlackByName(const std::string& name) const {
    return std::any_of(_friendBlackList.begin(), _friendBlackList.end(),
                       [&](const Friend& row) { return row->name() == name; });
}

bool FriendLogic::IsFriend(int64_t uuid) const {
    return _friendDic.count(uuid) != 0;
}

bool FriendLogic::IsInBlack(int64_t uuid) const {
    return _friendBlackDic.count(uuid) != 0;
}

// --- Requests without a caller ---

void FriendLogic::ReqSearchPlayer(const std::string& name) {
    Message::CS_FindFrd request;
    request.set_name(name);
    GameServer::Instance().Send(request);
}

void FriendLogic::ReqAddFriend(const std::string& name) {
    // Placeholder rows count towards the limit too: 49 rows let the request through, 50 stop it.
    if (IsFriendFull()) {
        Debugger::Log("好友已满");
        return;
    }
    if (GetFriendInfo(name)) {
        Debugger::Log("已经是好友了");
        return;
    }
    Message::CS_ReqAddFrd request;
    request.set_name(name);
    GameServer::Instance().Send(request);
}

void FriendLogic::ReqAgreeAddFriend(const std::string& teamId, bool agree) {
    // A refusal needs no free place, so it is sent even when the list is full.
    if (agree && IsFriendFull()) {
        Debugger::Log("好友已满");
        return;
    }
    Message::CS_ReplyAddFrd request;
    request.set_agree(agree);
    request.set_teamid(teamId);
    GameServer::Instance().Send(request);
}

void FriendLogic::ReqAddBlack(const std::string& name) {
    Message::CS_ReqAddBlack request;
    request.set_name(name);
    GameServer::Instance().Send(request);
}

void FriendLogic::ReqGetOnlineList() {
    Message::CS_RandFriends request;
    request.set_number(12);
    GameServer::Instance().Send(request);
}

void FriendLogic::ReqDeleteFriend(const std::string& teamId) {
    Message::CS_RemoveFrd request;
    request.set_teamid(teamId);
    // The local row stays until the next friend list from the server replaces it.
    GameServer::Instance().Send(request);
}

void FriendLogic::ReqDeleteBlack(const std::string& teamId) {
    Message::CS_RemoveBlack request;
    request.set_teamid(teamId);
    GameServer::Instance().Send(request);
}

}  // namespace EH
