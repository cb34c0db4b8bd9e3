/*
 * Connects the blueprint window with the local player's record and the server. Points and learned
 * ids live in that record, which blueprintInfo looks up afresh on each use; this class keeps only
 * the list and the selection. Learn changes the record first and then sends the request, whereas
 * Reset only asks and ReceiveResetHandler rebuilds the record.
 */
#include "game/BluePrintsManager.h"

#include <algorithm>

#include "config/BluePrintsConfig.h"
#include "config/PlayerExpConfig.h"
#include "config/TextConfig.h"
#include "framework/BroadcastEvent.h"
#include "framework/Debugger.h"
#include "framework/EventConst.h"
#include "game/Account.h"
#include "game/PlayerVO.h"
#include "net/GameServer.h"
#include "ui/framework/UIManager.h"

BluePrintsManager::BluePrintsManager() {
    const BluePrintsConfig& table = BluePrintsConfig::Instance();
    m_List.reserve(table.keys().size());
    // List positions follow the order of the table's keys, so an index passed to GetItem or Select
    // is not a blueprint id.
    for (const int32_t id : table.keys()) {
        m_List.push_back(std::make_shared<BluePrintsVO>(id, table.GetItem(id)));
    }
    RegisterListener();
}

BluePrintsManager::~BluePrintsManager() {
    UnregisterListener();
}

void BluePrintsManager::RegisterListener() {
    GameServer& server = GameServer::Instance();
    // A repeated call for the same server stops here, which keeps the handlers from being
    // registered twice.
    if (m_Server.get() == &server) return;
    server.Register(this, &BluePrintsManager::ReceiveLearnHandler);
    server.Register(this, &BluePrintsManager::ReceiveResetHandler);
    m_Server = engine::Ref<GameServer>(&server);
}

void BluePrintsManager::UnregisterListener() {
    // Uses the remembered server, not the current instance, so the handlers leave the connection
    // they joined. Clearing the reference at the end makes a second call do nothing.
    GameServer* server = m_Server.get();
    if (!server) return;
    server->UnRegister(this, &BluePrintsManager::ReceiveLearnHandler);
    server->UnRegister(this, &BluePrintsManager::ReceiveResetHandler);
    m_Server = {};
}

std::shared_ptr<BluePrintsVO> BluePrintsManager::GetItem(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= m_List.size()) {
        Debugger::LogErrorFormat("no blueprint at index {0}", index);
        return nullptr;
    }
    return m_List[static_cast<size_t>(index)];
}

void BluePrintsManager::Select(int index) {
    if (index == -1) {
        m_SelectedIndex = -1;
        m_Selected = nullptr;
        return;
    }
    auto item = GetItem(index);
    if (!item) return;
    // Index and item are both set before the event, so listeners already read the new selection.
    m_SelectedIndex = index;
    m_Selected = std::move(item);
    BroadcastEvent::Dispatch(EventConst::BLUEPRINTS_SELECT_ITEM, Args{});
}

proto::BlueprintProto* BluePrintsManager::blueprintInfo() {
    const auto self = Account::self();
    // The presence test must come first: mutable_blueprintinfo would create an empty record, and
    // CanReset would then report true for a player who had none.
    if (!self || !self->proto() || !self->proto()->has_blueprintinfo()) return nullptr;
    return self->proto()->mutable_blueprintinfo();
}

int BluePrintsManager::points() const {
    const proto::BlueprintProto* info = blueprintInfo();
    return info ? info->point() : 0;
}

bool BluePrintsManager::CanReset() const {
    return blueprintInfo() != nullptr;
}

// Checks run from missing data to cost, and only a lack of points shows the player a tip. With 5
// points and a cost of 3, learning leaves 2; another blueprint costing 3 is then refused.
bool BluePrintsManager::Learn() {
    proto::BlueprintProto* info = blueprintInfo();
    if (!info || !m_Selected) return false;
    const auto row = BluePrintsConfig::Instance().GetItem(m_Selected->id);
    if (!row) return false;
    // Learning twice would spend the points twice for nothing.
    if (m_Selected->learned()) return false;
    // A level equal to the limit is enough.
    if (Account::Instance().level < row->levelLimit) return false;
    if (info->point() < row->learnPoint) {
        UIManager::Instance().ShowFloatTip(TextConfig::GetLanguangeString("NOT_ENOUGH_SKILL_POINT", ""));
        return false;
    }
    // The record is changed before the event, so listeners that call points() see the reduced
    // number.
    info->set_point(info->point() - row->learnPoint);
    info->add_learnedlist(m_Selected->id);
    BroadcastEvent::Dispatch(EventConst::BLUEPRINTS_LEARN, Args{});
    SendLearn(m_Selected->id);
    return true;
}

// Does nothing without a blueprint record; otherwise the record stays as it is until the server
// replies.
void BluePrintsManager::Reset() {
    if (CanReset()) SendReset();
}

void BluePrintsManager::SendLearn(int id) {
    proto::Message::CS_BlueprintLearn request;
    request.set_id(id);
    GameServer::Instance().Send(request);
}

void BluePrintsManager::SendReset() {
    GameServer::Instance().Send(proto::Message::CS_BlueprintReset());
}

// Success needs no work here, because Learn has already applied the change.
void BluePrintsManager::ReceiveLearnHandler(const proto::Message::SC_BlueprintLearn& msg) {
    // The points stay spent until the next login reloads them.
    if (msg.code() != 0) Debugger::LogError("学习出错");
}

void BluePrintsManager::ReceiveResetHandler(const proto::Message::SC_BlueprintReset& msg) {
    if (msg.code() != 0) {
        Debugger::LogError("重置学习点出错");
        return;
    }
    const auto self = Account::self();
    if (!self || !self->proto()) {
        Debugger::LogError("blueprint reset without a local player");
        return;
    }
    Account& account = Account::Instance();
    const auto level = PlayerExpConfig::Instance().GetItem(account.level);
    if (!level)
        Debugger::LogErrorFormat("blueprint reset at level {0} without a row: no points", account.level);
    // Built from scratch and then assigned over the old record, so earlier learned ids vanish. The
    // table's defaults must be added back, or the player would lose them as well. A missing level
    // row costs the points but does not stop the reset.
    proto::BlueprintProto reset;
    reset.set_point(level ? level->skillpoint : 0);
    for (const int32_t id : BluePrintsConfig::Instance().defaults()) reset.add_learnedlist(id);
    *self->proto()->mutable_blueprintinfo() = std::move(reset);
    // Stored before the event, so a listener can already read the new price.
    account.resetPointGold = msg.needgold();
    BroadcastEvent::Dispatch(EventConst::BLUEPRINTS_RESET, Args{});
}
