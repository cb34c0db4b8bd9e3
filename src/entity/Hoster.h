#pragma once

// The local player's server-confirmed world interactions (collecting, opening containers and gears). Made by
// the account; until the world interactions exist it holds nothing and handles no reply.
class Hoster {
public:
    Hoster() = default;
};
