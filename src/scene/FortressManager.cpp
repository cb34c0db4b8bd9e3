#include "scene/FortressManager.h"

#include "config/GearConfig.h"
#include "framework/Debugger.h"
#include "scene/GearVO.h"

void FortressManager::RefreshGearDictInfo(const std::vector<std::shared_ptr<proto::GearProto>>& gears) {
    const auto& rows = GearConfig::Instance().GetGearDict();
    if (rows.empty()) return;
    m_GearDict.clear();
    for (const auto& gear : gears) {
        if (!gear) continue;
        if (rows.count(gear->id()) == 0) {
            Debugger::LogError("表里面没有机关id = " + std::to_string(gear->id()));
            continue;
        }
        if (m_GearDict.count(gear->uuid()) != 0) Debugger::LogError("有重复的uuid = " + std::to_string(gear->uuid()));
        m_GearDict[gear->uuid()] = std::make_shared<GearVO>(gear);
    }
}

void FortressManager::InitGearProtoInfo(const std::shared_ptr<proto::GearProto>& gear) {
    if (!gear) return;
    const auto it = m_GearDict.find(gear->uuid());
    if (it == m_GearDict.end()) {
        Debugger::LogError("没有这个机关！id = " + std::to_string(gear->id()));
        return;
    }
    it->second->setProto(gear);
    if (gear->state() == 0) return;
    if (const auto rooms = GearConfig::Instance().GetDarkRoomList(gear->id()))
        m_showRoomList.insert(m_showRoomList.end(), rooms->begin(), rooms->end());
}

std::shared_ptr<GearVO> FortressManager::GetGearInfo(int64_t uuid) const {
    const auto it = m_GearDict.find(uuid);
    if (it != m_GearDict.end()) return it->second;
    Debugger::Log("没有当前Gear信息");
    return nullptr;
}
