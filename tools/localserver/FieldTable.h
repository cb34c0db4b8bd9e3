#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace localserver {

// The server's own reading of the field table ("conf/field.json"): what trips and entries are checked
// against. Rows without a whole id are dropped; a position that does not read as "x|y|z" counts as none.
class FieldTable {
public:
    struct Field {
        int id = 0;
        bool isHome = false;
        bool inWorld = false;
        bool isOpen = false;
        std::optional<float> x;  // map position on the horizontal plane
        std::optional<float> z;
    };

    // Reads the table's JSON text; problems go to `errors`, one line each.
    static FieldTable Read(std::string_view text, std::vector<std::string>* errors = nullptr);

    const Field* Find(int id) const;
    const Field* home() const;
    size_t size() const { return fields_.size(); }

    // Horizontal distance between two fields' map positions, or nothing when one has none.
    static std::optional<float> Distance(const Field& from, const Field& to);

private:
    std::map<int, Field> fields_;
};

}  // namespace localserver
