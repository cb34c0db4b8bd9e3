/*
 * Passes change notices on to listeners. Each change method hands its details to its own event
 * first and then calls Save, so SaveEvent comes last, after the listeners of the structural change
 * have run.
 */
#include "framework/save/DataSaveObject.h"

void DataSaveObject::Save() {
    if (!SaveEvent.empty()) SaveEvent();
}

void DataSaveObject::ChangeSaveObjectList(const std::string& fieldName, int removeIndex, int newIndex,
                                          const std::shared_ptr<DataSaveObject>& newObject) {
    // With no listener on this event the method stops, and SaveEvent is not raised even if it has
    // listeners; the two methods below keep the same rule.
    if (ChangeSaveObjectListEvent.empty()) return;
    ChangeSaveObjectListEvent(fieldName, removeIndex, newIndex, newObject);
    Save();
}

void DataSaveObject::ChangeSaveObjectHash(const std::string& fieldName,
                                          const std::optional<std::string>& removeKey,
                                          const std::optional<std::string>& newKey,
                                          const std::shared_ptr<DataSaveObject>& newObject) {
    if (ChangeSaveObjectHashEvent.empty()) return;
    ChangeSaveObjectHashEvent(fieldName, removeKey, newKey, newObject);
    Save();
}

void DataSaveObject::ChangeSaveObjectField(const std::string& fieldName, const SaveMember& newField) {
    if (ChangeSaveObjectFieldEvent.empty()) return;
    ChangeSaveObjectFieldEvent(fieldName, newField);
    Save();
}
