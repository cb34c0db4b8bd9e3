#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/Ref.h"
#include "net/proto/Message.pb.h"

class GameServer;
class IVisit;
class Player;
class PlayerVO;
struct ResourceDD;

// The local player's world interactions that the server confirms: a gathering request per swing or pick-up,
// opening a container (fetching its bag the first time) and operating a bunker gear. Made by the account and
// kept for the whole run.
class Hoster {
public:
    // Listens for the gathering and open-box replies; the player is the local one of this moment.
    Hoster();
    ~Hoster();
    Hoster(const Hoster&) = delete;
    Hoster& operator=(const Hoster&) = delete;

    // Stops listening for both replies.
    void Destroy();

    std::shared_ptr<Player> player() const { return m_Player.lock(); }
    void SetPlayer(const std::shared_ptr<Player>& value) { m_Player = value; }
    // Null without a player.
    std::shared_ptr<PlayerVO> playerVO() const;

    // Sends one gathering request and lowers the resource's steps at once.
    void Collect(int64_t uuid);
    void SendCollect(int64_t uuid);
    // A box, home storage box, monster, corpse or gear: opened at once when its bag is held, else fetched.
    void OpenBox(const std::shared_ptr<IVisit>& visit);
    void SendOpenBox(int64_t uuid);
    // Elevator, door lock or lockable box.
    void OpenGear(const std::shared_ptr<IVisit>& target);

    void ReceiveCollect(const proto::Message::SC_Collect& reply);
    void ReceiveOpenBox(const proto::Message::SC_OpenBox& reply);

private:
    // The row of a resource asked for, kept until its last reply: the last swing may remove the resource
    // before the server confirms it, and its wear and experience are still owed.
    struct PendingCollect {
        std::shared_ptr<const ResourceDD> row;
        int count = 0;
    };
    // The row remembered for one reply of that resource; null when none was asked for.
    std::shared_ptr<const ResourceDD> TakeCollect(int64_t uuid);

    std::weak_ptr<Player> m_Player;
    std::unordered_map<int64_t, PendingCollect> m_Collects;
    engine::Ref<GameServer> m_Server;
};
