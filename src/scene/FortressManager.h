#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Ref.h"
#include "framework/BaseInstance.h"
#include "net/proto/Data.pb.h"
#include "net/proto/Message.pb.h"

class GameServer;
class GearVO;

// The bunker gears of the most recently entered scene, the dark rooms their open gears reveal (both rebuilt
// at every scene entry), and the one request that changes a gear's state. The records wrap the same wire
// records as the scene model's, so a state written through one is seen by the other.
class FortressManager : public BaseInstance<FortressManager> {
public:
    // Listens for the gear-state reply.
    FortressManager();
    ~FortressManager();
    FortressManager(const FortressManager&) = delete;
    FortressManager& operator=(const FortressManager&) = delete;

    // The table from the entry reply's gears; nothing changes while the gear table is not loaded. A new
    // scene also forgets the requests still waiting for their replies.
    void RefreshGearDictInfo(const std::vector<std::shared_ptr<proto::GearProto>>& gears);
    void ClearRoomList() { m_showRoomList.clear(); }
    // The stored record takes this wire record; an open gear reveals its dark rooms.
    void InitGearProtoInfo(const std::shared_ptr<proto::GearProto>& gear);
    // Null (logged) when no gear has the uuid.
    std::shared_ptr<GearVO> GetGearInfo(int64_t uuid) const;
    // May hold an id more than once.
    const std::vector<int>& GetShowRoomList() const { return m_showRoomList; }

    // Asks for a gear's new state. A request equal (gear and state) to one still waiting for its reply is
    // dropped; any other goes out.
    void SendGearState(int mapId, int64_t gearUUid, int gearState, const std::string& password,
                       const std::vector<proto::ItemProto>& changeList = {});
    // Stops listening for the reply.
    void UnregisterListener();

    // The requests sent and not yet answered, oldest first: (gear uuid, state).
    const std::deque<std::pair<int64_t, int>>& awaited() const { return m_Awaited; }

private:
    void OnHandleGearStateChange(const proto::Message::SC_ChangeGearState& reply);

    std::unordered_map<int64_t, std::shared_ptr<GearVO>> m_GearDict;
    std::vector<int> m_showRoomList;
    // Replies come back in the order the requests went out.
    std::deque<std::pair<int64_t, int>> m_Awaited;
    engine::Ref<GameServer> m_Server;
};
