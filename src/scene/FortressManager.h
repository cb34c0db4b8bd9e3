#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "framework/BaseInstance.h"
#include "net/proto/Data.pb.h"

class GearVO;

// The bunker gears of the most recently entered scene and the dark rooms their open gears reveal, rebuilt
// at every scene entry. The gear-state request comes with the gear locks.
class FortressManager : public BaseInstance<FortressManager> {
public:
    // The table from the entry reply's gears; nothing changes while the gear table is not loaded.
    void RefreshGearDictInfo(const std::vector<std::shared_ptr<proto::GearProto>>& gears);
    void ClearRoomList() { m_showRoomList.clear(); }
    // The stored record takes this wire record; an open gear reveals its dark rooms.
    void InitGearProtoInfo(const std::shared_ptr<proto::GearProto>& gear);
    // Null (logged) when no gear has the uuid.
    std::shared_ptr<GearVO> GetGearInfo(int64_t uuid) const;
    const std::vector<int>& GetShowRoomList() const { return m_showRoomList; }

private:
    std::unordered_map<int64_t, std::shared_ptr<GearVO>> m_GearDict;
    std::vector<int> m_showRoomList;
};
