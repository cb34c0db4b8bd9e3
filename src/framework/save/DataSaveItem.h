#pragma once

#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "framework/pool/IPoolObjective.h"
#include "framework/save/DataSaveEvent.h"
#include "framework/save/SaveMember.h"
#include "framework/save/SaveValue.h"

class DataSaveObject;

// Mirrors one save object: its children (single, list and dictionary members) as items of their own, and
// the value tree of the object, kept until something below it changes. Items come from DataSaveItemPool.
class DataSaveItem : public IPoolObjective {
public:
    using SubMap = std::unordered_map<std::string, std::shared_ptr<DataSaveItem>>;
    using ListSub = std::unordered_map<std::string, std::vector<std::shared_ptr<DataSaveItem>>>;
    using HashSub =
        std::unordered_map<std::string, std::unordered_map<std::string, std::shared_ptr<DataSaveItem>>>;

    DataSaveItem() = default;
    ~DataSaveItem() override;
    DataSaveItem(const DataSaveItem&) = delete;
    DataSaveItem& operator=(const DataSaveItem&) = delete;

    // Tracks `object`: listens to its change events and builds its children's items.
    void InitTarget(const std::shared_ptr<DataSaveObject>& object);
    // The value tree of the tracked object, rebuilt only where something changed since the last call. A
    // child that refers back to an object being saved reads as null there.
    SaveValue Save();

    const std::shared_ptr<DataSaveObject>& target() const { return target_; }
    bool needSave() const { return needSave_; }
    const SubMap& subMap() const { return _subMap; }
    const ListSub& listSub() const { return _listSub; }
    const HashSub& hashSub() const { return _hashSub; }

    // Raised when anything below this item changed; the parents listen.
    DataSaveEvent<> UpdateEvent;

    void Dispose();
    void Reset() override { Dispose(); }

private:
    void Init();
    void InitType(std::type_index type);
    std::shared_ptr<DataSaveItem> CreateSaveItem(const std::shared_ptr<DataSaveObject>& object);
    void AddListSub(const std::string& fieldName, const SaveObjectList& list);
    void AddHashSub(const std::string& fieldName, const SaveObjectMap& map);
    void RemoveSubSaveItem(const std::shared_ptr<DataSaveItem>& child);
    void ClearListSub(std::vector<std::shared_ptr<DataSaveItem>>& list);
    void ClearHashSub(std::unordered_map<std::string, std::shared_ptr<DataSaveItem>>& map);
    void DisposeTarget();
    void DisposeSubItems();
    void StopListeningToTarget();

    void UpdateSaveDataHandler();
    void ChangeSaveObjectListHandler(const std::string& fieldName, int removeIndex, int newIndex,
                                     const std::shared_ptr<DataSaveObject>& newObject);
    void ChangeSaveObjectHashHandler(const std::string& fieldName,
                                     const std::optional<std::string>& removeKey,
                                     const std::optional<std::string>& newKey,
                                     const std::shared_ptr<DataSaveObject>& newObject);
    void ChangeSaveObjectFieldHandler(const std::string& fieldName, const SaveMember& newField);
    template <class Given, class Members, class Add, class Clear>
    bool ReplaceMember(Members& members, const std::string& fieldName, const SaveMember& newField, Add add,
                       Clear clear);

    // A child this item listens to, and how many of its entries hold it (each holds one count of the pool).
    struct SubItem {
        std::shared_ptr<DataSaveItem> item;
        int entries = 0;
    };

    std::shared_ptr<DataSaveObject> target_;
    SubMap _subMap;
    ListSub _listSub;
    HashSub _hashSub;
    std::unordered_map<const DataSaveItem*, SubItem> _subItems;
    // The single-child names of the target's classes, so that a child set later is tracked too.
    std::unordered_set<std::string> _singleNames;
    bool needSave_ = false;
    bool saving_ = false;
    std::optional<SaveValue> _saveData;
};
