#pragma once

#include <cstdint>
#include <memory>

class IVisit;

// The local player's server-confirmed world interactions (collecting, opening containers and gears). Made by
// the account; until the world interactions exist it holds nothing and handles no reply.
class Hoster {
public:
    Hoster() = default;

    // The least the player's actions call until the world interactions come.
    void Collect(int64_t uuid) { (void)uuid; }
    void OpenBox(const std::shared_ptr<IVisit>& visit) { (void)visit; }
    void OpenGear(const std::shared_ptr<IVisit>& target) { (void)target; }
};
