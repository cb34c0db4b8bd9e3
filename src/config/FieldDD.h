#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <vector>

#include "config/JsonSchema.h"
#include "framework/GridBox.h"
#include "framework/Int2.h"

// A field of the world map or a bunker floor (field.conf). Its texts are parsed on first use and
// kept; a malformed text is logged once and reads as zero.
struct FieldDD {
    int32_t id = 0;
    std::string name;
    std::string decription;
    std::string scenePath;
    std::string model;
    bool isHome = false;
    std::string position;  // x|y|z on the world map
    std::string scale;     // x|y|z
    int32_t type = 0;
    int32_t needGuide = 0;
    int32_t threat = 0;
    int32_t wood = 0;
    int32_t stone = 0;
    int32_t metal = 0;
    int32_t loot = 0;
    bool inWorld = false;
    bool isOpen = false;
    std::string size;                 // w|h in tiles
    std::string edge;                 // back|left|front|right
    std::string bornposition;         // x|y|z
    std::string specialbornposition;  // ids;x|y|z entries joined by commas

    glm::vec3 GetPosition() const;
    glm::vec3 GetScale() const;
    // x is the width, y the length in tiles.
    Int2 GetSize() const;
    GridBox GetGridBox() const;
    // Where the player appears when coming from the field `fromMapId`: the last special entry that
    // names that field, else the default spawn point.
    glm::vec3 GetPlayerBornPosition(int32_t fromMapId) const;
    static std::string GetFieldImg(int32_t type);

    static const JsonSchema& Schema();

private:
    struct SpecialBorn {
        std::vector<int32_t> fromIds;
        glm::vec3 position;
    };

    glm::vec3 ParseVector(const std::string& text, const char* key) const;
    void ParseSpecialBorn() const;
    void LogMalformed(const char* key, std::string_view text) const;

    // Parsed on first use; the row is otherwise read-only.
    mutable std::optional<glm::vec3> m_Position;
    mutable std::optional<glm::vec3> m_Scale;
    mutable std::optional<Int2> m_Size;
    mutable std::optional<GridBox> m_GridBox;
    mutable std::optional<glm::vec3> m_PlayerBornPos;
    mutable std::optional<std::vector<SpecialBorn>> m_SpecialBorn;
};
