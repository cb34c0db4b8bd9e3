#pragma once

#include <memory>
#include <vector>

#include "engine/Ref.h"
#include "framework/BaseInstance.h"
#include "game/BluePrintsVO.h"
#include "net/proto/Data.pb.h"
#include "net/proto/Message.pb.h"

class GameServer;

// The blueprints behind the blueprint window: one value per row of the blueprint table, the window's
// selection, learning with skill points (at once, before the server answers) and the reset for gold (when
// the server answers).
class BluePrintsManager : public BaseInstance<BluePrintsManager> {
public:
    BluePrintsManager();
    ~BluePrintsManager();
    BluePrintsManager(const BluePrintsManager&) = delete;
    BluePrintsManager& operator=(const BluePrintsManager&) = delete;

    const std::vector<std::shared_ptr<BluePrintsVO>>& list() const { return m_List; }
    // Null, after an error line, for an index out of the list.
    std::shared_ptr<BluePrintsVO> GetItem(int index) const;

    int selectedIndex() const { return m_SelectedIndex; }
    const std::shared_ptr<BluePrintsVO>& selected() const { return m_Selected; }
    // -1 clears the selection quietly; an index out of the list is logged and changes nothing.
    void Select(int index);

    // The local player's unspent skill points; 0 without a player or its blueprint record.
    int points() const;
    // Learns the selected blueprint; false, with nothing spent or sent, when it cannot be learned.
    bool Learn();
    bool CanReset() const;
    void Reset();
    void SendLearn(int id);
    void SendReset();

    void ReceiveLearnHandler(const proto::Message::SC_BlueprintLearn& msg);
    void ReceiveResetHandler(const proto::Message::SC_BlueprintReset& msg);
    void RegisterListener();
    void UnregisterListener();

private:
    // The local player's blueprint record, or null.
    static proto::BlueprintProto* blueprintInfo();

    std::vector<std::shared_ptr<BluePrintsVO>> m_List;
    int m_SelectedIndex = -1;
    std::shared_ptr<BluePrintsVO> m_Selected;
    // The connection the reply handlers were registered with.
    engine::Ref<GameServer> m_Server;
};
