#pragma once

#include <memory>
#include <optional>
#include <string>

#include "framework/save/DataSaveEvent.h"
#include "framework/save/SaveMember.h"
#include "framework/save/SaveValue.h"

// The base of every object whose state is saved. Its own value comes from SaveObject; its child save objects
// are named in its class's ClassSaveObjectAttribute table. It announces changes so that its DataSaveItem
// rebuilds only what changed.
class DataSaveObject {
public:
    virtual ~DataSaveObject() = default;

    // Restores the object from its value tree.
    virtual void Parse(const SaveValue& data) = 0;
    // The object's own value: a table, a plain value or list, or null.
    virtual SaveValue SaveObject() = 0;

    // The object's own value changed.
    void Save();
    // A child member changed: the list lost the entry at removeIndex and gained newObject at newIndex (-1 for
    // neither); the dictionary lost removeKey and gained newObject under newKey; the member now holds
    // newField.
    void ChangeSaveObjectList(const std::string& fieldName, int removeIndex, int newIndex,
                              const std::shared_ptr<DataSaveObject>& newObject);
    void ChangeSaveObjectHash(const std::string& fieldName, const std::optional<std::string>& removeKey,
                              const std::optional<std::string>& newKey,
                              const std::shared_ptr<DataSaveObject>& newObject);
    void ChangeSaveObjectField(const std::string& fieldName, const SaveMember& newField);

    DataSaveEvent<> SaveEvent;
    DataSaveEvent<const std::string&, int, int, const std::shared_ptr<DataSaveObject>&>
        ChangeSaveObjectListEvent;
    DataSaveEvent<const std::string&, const std::optional<std::string>&, const std::optional<std::string>&,
                  const std::shared_ptr<DataSaveObject>&>
        ChangeSaveObjectHashEvent;
    DataSaveEvent<const std::string&, const SaveMember&> ChangeSaveObjectFieldEvent;
    // For subclasses to raise.
    DataSaveEvent<> DisposeEvent;

protected:
    DataSaveObject() = default;
    DataSaveObject(const DataSaveObject&) = delete;
    DataSaveObject& operator=(const DataSaveObject&) = delete;
};
