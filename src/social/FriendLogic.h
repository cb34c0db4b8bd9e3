#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Ref.h"
#include "framework/Arg.h"
#include "net/proto/Data.pb.h"
#include "net/proto/Message.pb.h"
#include "sdk/FriendInfo.h"

class GameServer;
class Timer;

namespace EH {

// The player's friends, owned by the account: the social-network friends of the logged-in social user
// (remembered as their ids in "friendUidList"), the server's friend list built from the ids announced to it,
// the energy-gift state, the share reward and the contacts met in world chat.
class FriendLogic {
public:
    using Friend = std::shared_ptr<proto::BaseFrdInfo>;
    using Friends = std::vector<Friend>;
    static constexpr size_t kMaxFriends = 50;
    static constexpr int kShareEnergy = 30;
    static constexpr const char* kFriendUidListKey = "friendUidList";
    static constexpr const char* kShareWallKey = "FB_share_Wall";

    FriendLogic();
    ~FriendLogic();
    FriendLogic(const FriendLogic&) = delete;
    FriendLogic& operator=(const FriendLogic&) = delete;

    const std::vector<SDK::FriendInfo>& FriendInfoList() const { return _friendInfoList; }
    // Nothing until the ids are known.
    const std::optional<std::vector<std::string>>& FriendUidList() const { return _friendUidList; }
    const Friends& FriendList() const { return _friendList; }
    const Friends& SpecialFriendList() const { return _specialFriendList; }
    const Friends& FriendApplyList() const { return _friendApplyList; }
    const Friends& BlackList() const { return _friendBlackList; }
    const Friends& OnLineList() const { return _friendOnlineList; }
    const Friends& SearchList() const { return _friendSearchList; }
    bool IsFriendFull() const { return _friendList.size() >= kMaxFriends; }

    // The friend road: the social friends when a social user is logged in, then the ids to the server.
    void reqGetFriendInfoList();
    // The social answer: a shared list of FriendInfo, or anything else for none.
    void onGetFBFriendList(const Arg& result);
    // Announces the ids once the game is logged in, asking again every second until then.
    void reqFriendState(const Arg& ignored);
    // A completed link share: the reward request.
    void OnShareSuccess();

    std::string getUserPictureByUserId(const std::string& token) const;
    static std::string getStateText(const proto::BaseFrdInfo& info);
    void AddSpecialFriend(const proto::BaseFrdInfo& info);

    // Reply handlers, registered once with the game connection when the ids are first announced.
    void OnShareCallBack(const proto::Message::SC_Share& reply);
    void onReceive(const proto::Message::SC_GetGiftEnergy& reply);
    void onSend(const proto::Message::SC_SendGiftEnergy& reply);
    void handleReqFriends(const proto::Message::SC_ReqFriends& reply);
    void RegisterMsg();

    // Present without a caller.
    Friends getOnlineFriendList();
    Friends getUpdateOnlineFriendList();
    void clearOnlineFriendList();
    Friend GetFriendInfo(const std::string& name) const;
    bool IsInBlackByName(const std::string& name) const;
    bool IsFriend(int64_t uuid) const;
    bool IsInBlack(int64_t uuid) const;
    std::string getUserNameByUserId(const std::string& token) const;
    const SDK::FriendInfo* getUserInfoByUserId(const std::string& token) const;
    void setUserGiftState(const std::string&) {}
    void ReqSearchPlayer(const std::string& name);
    void ReqAddFriend(const std::string& name);
    void ReqAgreeAddFriend(const std::string& teamId, bool agree);
    void ReqAddBlack(const std::string& name);
    void ReqGetOnlineList();
    void ReqDeleteFriend(const std::string& teamId);
    void ReqDeleteBlack(const std::string& teamId);
    void ReqGetFriendList() {}

    bool _isGetFriend = false;
    bool _isSendFriendTokens = false;
    bool retrying() const { return m_RetryTimer != nullptr; }

private:
    static void Refresh(bool world);

    std::vector<SDK::FriendInfo> _friendInfoList;
    std::optional<std::vector<std::string>> _friendUidList;
    Friends _friendList;
    std::unordered_map<int64_t, Friend> _friendDic;
    Friends _specialFriendList;
    Friends _friendApplyList;
    std::unordered_map<int64_t, Friend> _friendApplyDic;
    Friends _friendBlackList;
    std::unordered_map<int64_t, Friend> _friendBlackDic;
    Friends _friendOnlineList;
    Friends _friendSearchList;
    bool _hasFriendVideoRequest = false;
    std::string _invited_friend_teamId;

    std::shared_ptr<Timer> m_RetryTimer;
    // The connection the handlers were registered with.
    engine::Ref<GameServer> m_Server;
};

}  // namespace EH
