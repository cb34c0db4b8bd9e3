/*
 * Builds a tree of items over a tree of save objects and caches the saved value of each.
 * InitTarget subscribes to the object's events and walks its class tables to make the child items,
 * which come from the shared pool. A change travels upward: SaveEvent marks the item, and
 * UpdateEvent passes the mark to the parents until it meets an item already marked. Save clears
 * the mark and rebuilds the value. The handlers for list, dictionary and field changes only adjust
 * the child items; marking is left to SaveEvent and the children's UpdateEvent.
 */
#include "framework/save/DataSaveItem.h"

#include <utility>

#include "framework/Debugger.h"
#include "framework/save/ClassSaveObjectAttribute.h"
#include "framework/save/DataSaveItemPool.h"
#include "framework/save/DataSaveObject.h"
#include "framework/save/DataSaveParser.h"

// The handlers capture a bare pointer to this item, and children may live on with other holders,
// so both sides must be unsubscribed here. Pool counts are given back by Dispose, not by the
// destructor.
DataSaveItem::~DataSaveItem() {
    StopListeningToTarget();
    for (auto& [key, sub] : _subItems) sub.item->UpdateEvent.Remove(this);
}

void DataSaveItem::InitTarget(const std::shared_ptr<DataSaveObject>& object) {
    if (target_) {
        Debugger::LogWarning("DataSaveItem Warning: has target!");
        // This also clears UpdateEvent, so parents that listened to the item under its former
        // target no longer hear from it.
        Dispose();
    }
    if (!object) return;
    target_ = object;
    target_->SaveEvent.Add(this, [this] { UpdateSaveDataHandler(); });
    target_->ChangeSaveObjectListEvent.Add(
        this, [this](const std::string& fieldName, int removeIndex, int newIndex,
                     const std::shared_ptr<DataSaveObject>& newObject) {
            ChangeSaveObjectListHandler(fieldName, removeIndex, newIndex, newObject);
        });
    target_->ChangeSaveObjectHashEvent.Add(
        this,
        [this](const std::string& fieldName, const std::optional<std::string>& removeKey,
               const std::optional<std::string>& newKey, const std::shared_ptr<DataSaveObject>& newObject) {
            ChangeSaveObjectHashHandler(fieldName, removeKey, newKey, newObject);
        });
    target_->ChangeSaveObjectFieldEvent.Add(this,
                                            [this](const std::string& fieldName, const SaveMember& newField) {
                                                ChangeSaveObjectFieldHandler(fieldName, newField);
                                            });
    Init();
}

void DataSaveItem::Init() {
    const DataSaveObject& object = *target_;
    // On a reference to a polymorphic object, typeid gives its run-time class, so the walk starts
    // at the most derived table.
    InitType(typeid(object));
}

// Goes from the given class up through the declared bases and stops at the first class without a
// table, whose bases are then not reached. The names are shared by the whole walk: if a class and
// its base both use "items", the derived entry is kept and the base's is logged and skipped.
void DataSaveItem::InitType(std::type_index type) {
    std::unordered_set<std::string> names;
    for (const ClassSaveObjectAttribute* table = ClassSaveObjectAttribute::Of(type); table;
         table = table->base() ? ClassSaveObjectAttribute::Of(*table->base()) : nullptr) {
        for (const auto& entry : table->nameMap()) {
            if (!names.insert(entry.saveName).second) {
                Debugger::LogError("DataSaveItem Error: the save name " + entry.saveName +
                                   " is used twice in one class chain");
                continue;
            }
            const SaveMember value = entry.get(*target_);
            if (const auto* list = std::get_if<SaveObjectList>(&value)) {
                AddListSub(entry.saveName, *list);
            } else if (const auto* map = std::get_if<SaveObjectMap>(&value)) {
                AddHashSub(entry.saveName, *map);
            } else if (const auto* child = std::get_if<std::shared_ptr<DataSaveObject>>(&value)) {
                // Noted even when the child is null and gets no entry in _subMap; otherwise a
                // child set later under this name would not be recognised as a single member.
                _singleNames.insert(entry.saveName);
                if (auto item = CreateSaveItem(*child)) _subMap[entry.saveName] = std::move(item);
            }
        }
    }
}

// Takes one pool count for each call and mirrors it in the entries of the child, but subscribes
// only on the first. An object held by a single member and also by a list thus has two entries,
// two pool counts and one handler. Each successful call needs one RemoveSubSaveItem, or the
// release in DisposeSubItems.
std::shared_ptr<DataSaveItem> DataSaveItem::CreateSaveItem(const std::shared_ptr<DataSaveObject>& object) {
    std::shared_ptr<DataSaveItem> item = DataSaveItemPool::GetSaveItem(object);
    if (!item) return nullptr;
    SubItem& sub = _subItems[item.get()];
    if (sub.entries++ == 0) {
        sub.item = item;
        item->UpdateEvent.Add(this, [this] { UpdateSaveDataHandler(); });
    }
    return item;
}

void DataSaveItem::AddListSub(const std::string& fieldName, const SaveObjectList& list) {
    std::vector<std::shared_ptr<DataSaveItem>> items;
    items.reserve(list.size());
    for (const auto& object : list)
        if (auto item = CreateSaveItem(object)) items.push_back(std::move(item));
    _listSub[fieldName] = std::move(items);
}

void DataSaveItem::AddHashSub(const std::string& fieldName, const SaveObjectMap& map) {
    std::unordered_map<std::string, std::shared_ptr<DataSaveItem>> items;
    items.reserve(map.size());
    for (const auto& [key, object] : map) {
        auto item = CreateSaveItem(object);
        if (!item) continue;
        // The item is passed as a copy, so it is still at hand to replace the older child when the
        // key is taken.
        auto [slot, added] = items.try_emplace(key, item);
        if (added) continue;
        // A key given twice keeps the later child.
        std::shared_ptr<DataSaveItem> old = std::exchange(slot->second, std::move(item));
        RemoveSubSaveItem(old);
    }
    _hashSub[fieldName] = std::move(items);
}

// Gives back what one CreateSaveItem call took. The handler goes only with the last entry, so a
// child still held elsewhere in this item keeps reporting its changes. A child unknown to
// _subItems is ignored, and its pool count stays as it is.
void DataSaveItem::RemoveSubSaveItem(const std::shared_ptr<DataSaveItem>& child) {
    const std::shared_ptr<DataSaveItem> keep = child;  // the caller's entry may go with what follows
    auto it = _subItems.find(keep.get());
    if (it == _subItems.end()) return;
    if (--it->second.entries == 0) {
        keep->UpdateEvent.Remove(this);
        _subItems.erase(it);
    }
    // Comes last because it may dispose the child and, through a back reference, reach this item;
    // by then the entry here is already settled.
    DataSaveItemPool::Recycl(keep);
}

void DataSaveItem::ClearListSub(std::vector<std::shared_ptr<DataSaveItem>>& list) {
    // Moved into a local first, since releasing a child can lead back to Dispose on this item,
    // which clears the member maps during the loop.
    const auto items = std::move(list);
    list.clear();
    for (const auto& child : items) RemoveSubSaveItem(child);
}

void DataSaveItem::ClearHashSub(std::unordered_map<std::string, std::shared_ptr<DataSaveItem>>& map) {
    const auto items = std::move(map);
    map.clear();
    for (const auto& entry : items) RemoveSubSaveItem(entry.second);
}

void DataSaveItem::UpdateSaveDataHandler() {
    // Already dirty: the ancestors know, and a loop of back references ends here.
    if (needSave_) return;
    // Set before the event is raised: in a cycle of two items the second raises back to the first,
    // which must already be marked to end the recursion.
    needSave_ = true;
    UpdateEvent();
}

// Removal comes first, and newIndex counts in the shortened list: with [A, B, C], removeIndex 0
// and newIndex 2 for X give [B, C, X]. A negative index leaves out its half, and a newIndex equal
// to the size appends.
void DataSaveItem::ChangeSaveObjectListHandler(const std::string& fieldName, int removeIndex, int newIndex,
                                               const std::shared_ptr<DataSaveObject>& newObject) {
    auto it = _listSub.find(fieldName);
    if (it == _listSub.end()) return;
    if (removeIndex >= 0 && static_cast<size_t>(removeIndex) < it->second.size()) {
        std::shared_ptr<DataSaveItem> child = it->second[static_cast<size_t>(removeIndex)];
        it->second.erase(it->second.begin() + removeIndex);
        RemoveSubSaveItem(child);
        // Looked up again because releasing the child may have disposed this item through a back
        // reference and emptied _listSub, which would leave the iterator dangling.
        it = _listSub.find(fieldName);
        if (it == _listSub.end()) return;
    }
    if (newIndex < 0 || !newObject || static_cast<size_t>(newIndex) > it->second.size()) return;
    if (auto item = CreateSaveItem(newObject))
        it->second.insert(it->second.begin() + newIndex, std::move(item));
}

// Handles removal and insertion in one call, either of which may be absent. A removeKey that is
// not found does not stop the insertion, and a null newObject makes the call a pure removal.
void DataSaveItem::ChangeSaveObjectHashHandler(const std::string& fieldName,
                                               const std::optional<std::string>& removeKey,
                                               const std::optional<std::string>& newKey,
                                               const std::shared_ptr<DataSaveObject>& newObject) {
    auto it = _hashSub.find(fieldName);
    if (it == _hashSub.end()) return;
    if (removeKey) {
        if (auto entry = it->second.find(*removeKey); entry != it->second.end()) {
            std::shared_ptr<DataSaveItem> child = std::move(entry->second);
            it->second.erase(entry);
            RemoveSubSaveItem(child);
            it = _hashSub.find(fieldName);
            if (it == _hashSub.end()) return;
        }
    }
    if (!newKey || !newObject) return;
    auto item = CreateSaveItem(newObject);
    if (!item) return;
    // An entry replaced under its key gives its child back.
    std::shared_ptr<DataSaveItem> old = std::exchange(it->second[*newKey], std::move(item));
    if (old) RemoveSubSaveItem(old);
}

// A list or dictionary member given whole: the new children are tracked before the old ones go, so a child in
// both stays tracked.
template <class Given, class Members, class Add, class Clear>
bool DataSaveItem::ReplaceMember(Members& members, const std::string& fieldName, const SaveMember& newField,
                                 Add add, Clear clear) {
    // False tells the caller that the name is not a member of this kind, so that it can try the
    // next map.
    auto it = members.find(fieldName);
    if (it == members.end()) return false;
    // Taken out before the add step overwrites the entry. Replacing [A, B] by [B, C] moves the
    // entries of B from 1 to 2 and back to 1, so its item and cached value survive, while A drops
    // to 0 and is released.
    auto previous = std::move(it->second);
    if (const auto* given = std::get_if<Given>(&newField))
        (this->*add)(fieldName, *given);
    else
        members.erase(it);
    (this->*clear)(previous);
    return true;
}

void DataSaveItem::ChangeSaveObjectFieldHandler(const std::string& fieldName, const SaveMember& newField) {
    // The name set covers single members whose child is null at the moment and which therefore
    // have no entry in the map.
    if (auto single = _subMap.find(fieldName); single != _subMap.end() || _singleNames.contains(fieldName)) {
        std::shared_ptr<DataSaveItem> old = single != _subMap.end() ? single->second : nullptr;
        std::shared_ptr<DataSaveItem> item;
        if (const auto* child = std::get_if<std::shared_ptr<DataSaveObject>>(&newField))
            item = CreateSaveItem(*child);
        if (item)
            _subMap[fieldName] = std::move(item);
        else
            _subMap.erase(fieldName);
        // Released only after the new child is tracked, so setting the same object again does not
        // send its item through the pool.
        if (old) RemoveSubSaveItem(old);
        return;
    }
    if (ReplaceMember<SaveObjectList>(_listSub, fieldName, newField, &DataSaveItem::AddListSub,
                                      &DataSaveItem::ClearListSub))
        return;
    ReplaceMember<SaveObjectMap>(_hashSub, fieldName, newField, &DataSaveItem::AddHashSub,
                                 &DataSaveItem::ClearHashSub);
}

SaveValue DataSaveItem::Save() {
    // A fresh item is unmarked too but has no cached value yet, so its first call falls through
    // and builds one.
    if (!needSave_ && _saveData) return *_saveData;
    // A child that leads back here while this item is being saved.
    if (saving_) return SaveValue();
    // Cleared before the build, so a change raised while it runs marks the item again and the next
    // call rebuilds.
    needSave_ = false;
    _saveData.reset();
    if (!target_) {
        Debugger::LogError("DataSaveItem Error: 存储数据丢失!!!!!");
        return SaveValue();
    }
    // Resets the flag on every way out, exceptions included; if it stayed set, later rebuilds
    // would return null.
    struct Saving {
        bool& flag;
        explicit Saving(bool& f) : flag(f) { flag = true; }
        ~Saving() { flag = false; }
    } saving(saving_);

    SaveValue own = target_->SaveObject();
    // Remembered now because the next line may move the value away, after which it can no longer
    // be asked for its kind.
    const bool ownIsTable = own.isTable();
    SaveValue table = ownIsTable ? std::move(own) : SaveValue::NewTable();
    if (!_subMap.empty() || !_listSub.empty() || !_hashSub.empty()) {
        SaveValue::Table& entries = table.editTable();
        DataSaveParser::SaveSubMap(entries, _subMap);
        DataSaveParser::SaveListSub(entries, _listSub);
        DataSaveParser::SaveHashSub(entries, _hashSub);
    }
    // Picks the form of the result. A table takes the children's entries beside its own, and a
    // null becomes a table of just the children, possibly empty. Any other value, say 5, is kept
    // bare when the table has no entries and is otherwise stored in it under "mainData".
    if (ownIsTable || own.isNull()) {
        _saveData = std::move(table);
    } else if (table.table()->empty()) {
        _saveData = std::move(own);
    } else {
        table.editTable()["mainData"] = std::move(own);
        _saveData = std::move(table);
    }
    return *_saveData;
}

// Clears the member maps without releasing through them, because _subItems already counts every
// entry and DisposeSubItems gives those counts back. A second call, as a back reference may cause,
// finds no target and no children and does nothing more.
void DataSaveItem::Dispose() {
    needSave_ = false;
    UpdateEvent.Clear();
    _saveData.reset();
    _subMap.clear();
    _listSub.clear();
    _hashSub.clear();
    _singleNames.clear();
    DisposeTarget();
    DisposeSubItems();
}

void DataSaveItem::DisposeTarget() {
    // Must precede the reset, since unsubscribing needs the target and returns at once without
    // one.
    StopListeningToTarget();
    target_.reset();
}

void DataSaveItem::DisposeSubItems() {
    // Taken out first: giving a child back may reach this item again through a back reference.
    auto subItems = std::move(_subItems);
    _subItems.clear();
    for (auto& [key, sub] : subItems) {
        sub.item->UpdateEvent.Remove(this);
        // One release for each entry, matching the counts CreateSaveItem took: a child held in
        // three places is given back three times.
        for (int i = 0; i < sub.entries; ++i) DataSaveItemPool::Recycl(sub.item);
    }
}

void DataSaveItem::StopListeningToTarget() {
    if (!target_) return;
    target_->SaveEvent.Remove(this);
    target_->ChangeSaveObjectListEvent.Remove(this);
    target_->ChangeSaveObjectHashEvent.Remove(this);
    target_->ChangeSaveObjectFieldEvent.Remove(this);
}
