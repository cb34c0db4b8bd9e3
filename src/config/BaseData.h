#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "config/IBaseData.h"
#include "config/JsonRecordReader.h"
#include "framework/BaseInstance.h"
#include "framework/Debugger.h"

// The base of every table: a singleton that reads its file's JSON text once per run.
template <class T>
class BaseData : public BaseInstance<T>, public IBaseData {
public:
    // A new record of type U filled from the text; problems are logged under the table's file name.
    template <class U>
    U Deserialize(std::string_view jsonData) const {
        U record{};
        JsonRecordReader::Read(jsonData, dataName(), record);
        return record;
    }

protected:
    explicit BaseData(std::string dataName) : IBaseData(std::move(dataName)) {}

    // Adds a row under its key; a key already present is a data error: logged, the first row stays.
    template <class Map, class Key, class Row>
    bool AddRow(Map& map, const Key& key, Row&& row) const {
        if (map.try_emplace(key, std::forward<Row>(row)).second) return true;
        std::ostringstream text;
        text << dataName() << ": the id " << key << " is repeated, the later row is skipped";
        Debugger::LogError(text.str());
        return false;
    }
};
