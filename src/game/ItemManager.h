#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "config/MaterialDD.h"
#include "engine/Ref.h"
#include "framework/BaseInstance.h"
#include "game/ItemDragType.h"
#include "net/proto/Data.pb.h"
#include "net/proto/Message.pb.h"

class GameServer;
class PropVO;

// The player's item operations, and the one entry through which the server's bag updates reach the bags.
class ItemManager : public BaseInstance<ItemManager> {
public:
    // A slot (bag uuid, kind, index) or an open container (uuid and kind).
    struct OperateAttribute {
        int64_t uuid = 0;
        ItemDragType type = ItemDragType::Unknow;
        int index = 0;
    };

    ItemManager();
    ~ItemManager();
    ItemManager(const ItemManager&) = delete;
    ItemManager& operator=(const ItemManager&) = delete;

    void RegisterListener();
    void UnregisterListener();
    void Destroy() { UnregisterListener(); }

    // Remembered targets.
    void Select(int64_t uuid, int index, bool value, ItemDragType type);
    void BeginDrag(int64_t uuid, int index, ItemDragType type);
    void Interact(int64_t uuid, ItemDragType type);
    void Clear();
    const std::optional<OperateAttribute>& select() const { return m_Select; }
    const std::optional<OperateAttribute>& drag() const { return m_Drag; }
    const std::optional<OperateAttribute>& interact() const { return m_Interact; }

    // Logs and answers null when no bag has the uuid.
    std::shared_ptr<PropVO> Find(int64_t uuid, int index) const;

    // Server bag updates, record by record; a record for a bag nobody has is logged and skipped.
    void Update(const google::protobuf::RepeatedPtrField<proto::BagUpdateProto>& list);
    void Update(const proto::BagUpdateProto* proto);

    // Crafting: takes the blueprint's materials, places the product and sends the request. Never spends
    // materials without placing the product.
    bool Craft(int id);
    void SendCraftItem(int id);

    // Structure materials.
    int GetFailBuildMaterialID(int id) const;
    // A structure id without a row is not buildable.
    bool CanBuild(int id) const;
    bool CanBuildUpgrade(int id) const;
    void Build(int id);
    void BuildUpgrade(int id);

private:
    void ReceiveCraftItem(const proto::Message::SC_CraftItem& msg);
    static void ConsumeMaterials(const std::vector<MaterialDD>& materials);
    static bool HoldsAll(const std::vector<MaterialDD>& materials);
    // The id of the first material held in too small a count; -1 when all are held.
    static int FirstShort(const std::vector<MaterialDD>& materials);

    std::optional<OperateAttribute> m_Select;
    std::optional<OperateAttribute> m_Drag;
    std::optional<OperateAttribute> m_Interact;
    engine::Ref<GameServer> m_Server;
};
