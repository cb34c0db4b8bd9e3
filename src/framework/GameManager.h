#pragma once

#include "framework/BaseInstance.h"

// Stand-in until the start-up code lands: only what the transport needs of the application singleton.
class GameManager : public BaseInstance<GameManager> {
public:
    // Back to the start window for a new login.
    void Relogin() { IsLogedIn = false; }

    bool IsLogedIn = false;
};
