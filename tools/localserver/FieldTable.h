#pragma once

#include <glm/vec3.hpp>
#include <map>
#include <string>

namespace localserver {

// What trips and entries are checked against: the rows of the field table ("conf/field.json"), read once
// with the client's own table reader, so server and client agree on every field. A row whose position does
// not read stands at the map's origin, as it does for the client.
class FieldTable {
public:
    struct Field {
        int id = 0;
        bool isHome = false;
        bool inWorld = false;
        bool isOpen = false;
        glm::vec3 position{0.0f};
    };

    static FieldTable Read(const std::string& text);

    const Field* Find(int id) const;
    // The home field (the last row flagged as home), or none.
    const Field* home() const { return Find(homeId_); }
    size_t size() const { return fields_.size(); }

private:
    std::map<int, Field> fields_;
    int homeId_ = 0;
};

}  // namespace localserver
