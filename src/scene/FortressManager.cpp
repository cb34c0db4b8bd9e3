/*
 * Keeps the gear records of the current scene by uuid and exchanges their state changes with the
 * server. RefreshGearDictInfo builds the records, InitGearProtoInfo updates one of them and
 * collects the rooms it reveals, and SendGearState queues each request until
 * OnHandleGearStateChange receives a reply. Replies are matched to requests purely by order,
 * through m_Awaited.
 */
#include "scene/FortressManager.h"

#include <algorithm>

#include "config/GearConfig.h"
#include "framework/Debugger.h"
#include "net/GameServer.h"
#include "scene/GearVO.h"

FortressManager::FortressManager() {
    GameServer& server = GameServer::Instance();
    server.Register(this, &FortressManager::OnHandleGearStateChange);
    m_Server = engine::Ref<GameServer>(&server);
}

FortressManager::~FortressManager() {
    UnregisterListener();
}

void FortressManager::UnregisterListener() {
    // The server is reached through the stored reference, which may be empty by now; clearing it
    // afterwards makes a second call do nothing.
    if (GameServer* server = m_Server.get())
        server->UnRegister(this, &FortressManager::OnHandleGearStateChange);
    m_Server = engine::Ref<GameServer>();
}

void FortressManager::RefreshGearDictInfo(const std::vector<std::shared_ptr<proto::GearProto>>& gears) {
    // Pending requests are forgotten even when the gear table is empty, while the records are
    // replaced only when the table has rows.
    m_Awaited.clear();
    const auto& rows = GearConfig::Instance().GetGearDict();
    if (rows.empty()) return;
    m_GearDict.clear();
    for (const auto& gear : gears) {
        if (!gear) continue;
        if (rows.count(gear->id()) == 0) {
            Debugger::LogError("表里面没有机关id = " + std::to_string(gear->id()));
            continue;
        }
        if (m_GearDict.count(gear->uuid()) != 0)
            Debugger::LogError("有重复的uuid = " + std::to_string(gear->uuid()));
        // With a repeated uuid the later record replaces the earlier one, after the log entry
        // above.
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
    // A gear in state 0 reveals no rooms; any other state adds its rooms to the list.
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

void FortressManager::SendGearState(int mapId, int64_t gearUUid, int gearState, const std::string& password,
                                    const std::vector<proto::ItemProto>& changeList) {
    const std::pair<int64_t, int> request{gearUUid, gearState};
    // The same gear and state is not asked for twice while a reply is due, but another state for
    // that gear is still sent.
    if (std::find(m_Awaited.begin(), m_Awaited.end(), request) != m_Awaited.end()) return;
    proto::Message::CS_ChangeGearState message;
    message.set_id(gearUUid);
    message.set_mapid(mapId);
    message.set_state(gearState);
    message.set_password(password);
    for (const auto& item : changeList) *message.add_itemlist() = item;
    // Queued before sending, so the request is already in place when its reply is handled.
    m_Awaited.push_back(request);
    GameServer::Instance().Send(message);
}

// A refused change puts the gear back to closed: the state written before asking was only a guess.
void FortressManager::OnHandleGearStateChange(const proto::Message::SC_ChangeGearState& reply) {
    if (m_Awaited.empty()) {
        Debugger::LogWarningFormat("FortressManager: a gear-state reply (code {0}) that no request waits for",
                                   reply.code());
        return;
    }
    // The reply is read only for its code here, so the oldest request is taken as the one it
    // answers. If gear 7 and then gear 9 were asked for, the first reply settles 7.
    const int64_t uuid = m_Awaited.front().first;
    m_Awaited.pop_front();
    if (reply.code() == 0) return;
    Debugger::LogError("SC_ChangeGearState.code = " + std::to_string(reply.code()));
    // The gear may have left the records since the request was sent.
    const auto it = m_GearDict.find(uuid);
    if (it == m_GearDict.end()) {
        Debugger::LogWarningFormat("FortressManager: the refused gear {0} is not in this scene", uuid);
        return;
    }
    it->second->setState(0);
}
