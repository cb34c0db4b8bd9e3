#pragma once

#include "framework/Arg.h"

// The friends service, made by the account with empty lists; it registers nothing when made. Its requests and
// replies come with the friends service itself.
class FriendLogic {
public:
    FriendLogic() = default;

    // Starts the friend road. Without a social-network login (this build has no adapter) it asks the game
    // server for the friend states once the game is logged in, trying again every second until then.
    void reqGetFriendInfoList();
    void reqFriendState(const Arg& data);
};
