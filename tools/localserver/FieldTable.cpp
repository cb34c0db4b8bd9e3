#include "localserver/FieldTable.h"

#include "config/FieldConfig.h"

namespace localserver {

FieldTable FieldTable::Read(const std::string& text) {
    // A table of its own, not the client's singleton: the server runs beside a client in one process.
    FieldConfig config;
    config.Initialize(text);
    FieldTable table;
    for (const auto& row : config.fields()) {
        table.fields_[row->id] = Field{row->id, row->isHome, row->inWorld, row->isOpen, row->GetPosition()};
    }
    if (config.homeField()) table.homeId_ = config.homeField()->id;
    return table;
}

const FieldTable::Field* FieldTable::Find(int id) const {
    const auto it = fields_.find(id);
    return it == fields_.end() ? nullptr : &it->second;
}

}  // namespace localserver
