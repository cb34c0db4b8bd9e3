#include "social/FriendLogic.h"

#include "framework/Timer.h"
#include "net/GameServer.h"
#include "net/proto/Message.pb.h"
#include "startup/GameManager.h"

void FriendLogic::reqGetFriendInfoList() {
    reqFriendState({});
}

void FriendLogic::reqFriendState(const Arg&) {
    if (!GameManager::Instance().IsLogedIn) {
        Timer::createDelayTimer(1, [this](const Arg& data) { reqFriendState(data); });
        return;
    }
    // No social friends are known here, so the token list is empty.
    GameServer::Instance().Send(proto::Message::CS_Friend_Tokens());
}
