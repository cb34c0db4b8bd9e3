/*
 * Keeps one table of child members per class for the whole process: Start opens it, chained Member
 * calls fill it, and Of looks it up by exact type.
 */
#include "framework/save/ClassSaveObjectAttribute.h"

#include <algorithm>

#include "framework/Debugger.h"

namespace {

// Built on first use, so a table may be declared during static initialisation. The map's nodes do
// not move as it grows, so references from Start and pointers from Of hold until Reset.
std::unordered_map<std::type_index, ClassSaveObjectAttribute>& Tables() {
    static std::unordered_map<std::type_index, ClassSaveObjectAttribute> tables;
    return tables;
}

}  // namespace

ClassSaveObjectAttribute& ClassSaveObjectAttribute::Start(std::type_index type,
                                                          std::optional<std::type_index> base) {
    // Declaring a class again reuses its entry, so earlier pointers to the table then see the new
    // members.
    ClassSaveObjectAttribute& table = Tables()[type];
    table.type_ = type;
    table.base_ = base;
    table.nameMap_.clear();
    return table;
}

const ClassSaveObjectAttribute* ClassSaveObjectAttribute::Of(std::type_index type) {
    const auto it = Tables().find(type);
    return it == Tables().end() ? nullptr : &it->second;
}

void ClassSaveObjectAttribute::Reset() {
    Tables().clear();
}

ClassSaveObjectAttribute& ClassSaveObjectAttribute::Member(std::string saveName, Getter getter) {
    const bool taken = std::any_of(nameMap_.begin(), nameMap_.end(),
                                   [&](const Entry& entry) { return entry.saveName == saveName; });
    if (taken) {
        Debugger::LogError("ClassSaveObjectAttribute: the save name " + saveName + " is used twice in " +
                           type_.name());
        return *this;
    }
    nameMap_.push_back({std::move(saveName), std::move(getter)});
    return *this;
}
