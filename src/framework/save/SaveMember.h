#pragma once

#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

class DataSaveObject;

// The save objects of a list member, in order; a null entry is no save object and is not tracked.
using SaveObjectList = std::vector<std::shared_ptr<DataSaveObject>>;
// The save objects of a dictionary member, each under the text form of its key.
using SaveObjectMap = std::vector<std::pair<std::string, std::shared_ptr<DataSaveObject>>>;
// What a child member of a save object holds: nothing, one save object, a list or a dictionary of them.
using SaveMember =
    std::variant<std::monostate, std::shared_ptr<DataSaveObject>, SaveObjectList, SaveObjectMap>;
