#pragma once

#include "framework/BaseInstance.h"
#include "net/Account.h"

// Stand-in until the start-up code lands: what the transport and the account need of the application root.
class GameManager : public BaseInstance<GameManager> {
public:
    // Back to the start window for a new login; the heartbeat waits for the next login reply.
    void Relogin() {
        IsLogedIn = false;
        if (Account::HasInstance()) Account::Instance().StopHeartBeatTimer();
    }

    bool IsLogedIn = false;
};
