#pragma once

#include <cstdint>
#include <memory>

#include "engine/Ref.h"
#include "framework/BaseInstance.h"
#include "net/proto/Data.pb.h"
#include "net/proto/Message.pb.h"

class GameServer;
class IVisit;
class ProduceVO;

// The production stations of the current scene: opening one, moving items between the player's bags and a
// station's slots, a visitor's help to a friend's station, and every state the server sends, which goes to
// the station's record. Item gestures are checked here and change nothing locally: the replies do.
class ProduceManager : public BaseInstance<ProduceManager> {
public:
    ProduceManager();
    ~ProduceManager();
    ProduceManager(const ProduceManager&) = delete;
    ProduceManager& operator=(const ProduceManager&) = delete;

    // A furniture entity with production data becomes the current station: its state is asked for and the
    // inventory window opens on it. Anything else is ignored (false).
    bool OpenProduce(IVisit* visit);
    // The station opened last; 0 before the first.
    int64_t current() const { return m_Current; }
    void Interact(int64_t uuid) { m_Current = uuid; }
    void UpdateProduce(int64_t uuid) { SendUpdateProduce(uuid); }
    void SendUpdateProduce(int64_t uuid);

    // Station slot `index` takes the item of a pocket or backpack slot.
    bool AddProp(int64_t uuid, int index, int64_t bagId, int bagIndex);
    // Station slot `index` gives its item to a bag slot (a product only to an empty one).
    bool RemoveProp(int64_t uuid, int index, int64_t bagId, int bagIndex);
    // A move between two slots of one station; the station's next state shows the result.
    bool ChangeProp(int64_t uuid, int fromIndex, int toIndex);
    // Speeds up a friend's station; only in a friend's home with helps left on both sides.
    void HelpFriend(int64_t friendUuid, int64_t produceUuid);

    // The station's record in the current scene, or null (logged when `log`).
    std::shared_ptr<ProduceVO> FindProduceVO(int64_t uuid, bool log) const;
    std::shared_ptr<ProduceVO> GetCurrentProduceVO() const { return FindProduceVO(m_Current, false); }
    // Applies a server state to its station; false for no state or no station.
    bool UpdateProduceData(int64_t uuid, const proto::ProduceStateProto* proto);

    void SendChangeProduceProp(int64_t uuid, int index, int64_t bagId, int bagIndex, int type);
    void SendGetProduceProp(int64_t uuid, int64_t bagId, int bagIndex);
    void SendChangeProducePropIndex(int64_t uuid, int fromIndex, int toIndex);
    void SendHelpFriend(int64_t friendUuid, int64_t produceUuid);

    void ReceiveUpdateProduce(const proto::Message::SC_UpdateProduce& msg);
    void ReceiveChangeProduceProp(const proto::Message::SC_ChangeProduceProp& msg);
    void ReceiveGetProduceProp(const proto::Message::SC_GetProduceProp& msg);
    void ReceiveHelpFriend(const proto::Message::SC_HelpFriend& msg);
    void Register();
    void Unregister();
    void Destroy() { Unregister(); }

private:
    // Whatever bag change and state a reply carries is applied, whatever its code.
    void ApplyReply(int64_t uuid, const proto::BagUpdateProto* bag, const proto::ProduceStateProto* state);

    int64_t m_Current = 0;
    // The connection the reply handlers were registered with.
    engine::Ref<GameServer> m_Server;
};
