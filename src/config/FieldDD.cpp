/*
 * Binds a field row to its JSON keys and turns its packed texts into vectors, sizes and boxes on
 * demand. Each getter parses its text on the first call and keeps the result, fallback included,
 * so later changes to the text go unnoticed. The getters are const yet write these caches without
 * a lock, so first calls on one row must not overlap across threads.
 */
#include "config/FieldDD.h"

#include "config/ConfigTextFormat.h"
#include "framework/Debugger.h"

// The key strings must match the table's spelling, "decription" included; the schema is built on
// the first call and shared by later ones.
const JsonSchema& FieldDD::Schema() {
    static const JsonSchema schema = JsonSchemaBuilder<FieldDD>()
                                         .Key<&FieldDD::id>("id", true)
                                         .Key<&FieldDD::name>("name")
                                         .Key<&FieldDD::decription>("decription")
                                         .Key<&FieldDD::scenePath>("scenePath")
                                         .Key<&FieldDD::model>("model")
                                         .Key<&FieldDD::isHome>("isHome")
                                         .Key<&FieldDD::position>("position")
                                         .Key<&FieldDD::scale>("scale")
                                         .Key<&FieldDD::type>("type")
                                         .Key<&FieldDD::needGuide>("needGuide")
                                         .Key<&FieldDD::threat>("threat")
                                         .Key<&FieldDD::wood>("wood")
                                         .Key<&FieldDD::stone>("stone")
                                         .Key<&FieldDD::metal>("metal")
                                         .Key<&FieldDD::loot>("loot")
                                         .Key<&FieldDD::inWorld>("inWorld")
                                         .Key<&FieldDD::isOpen>("isOpen")
                                         .Key<&FieldDD::size>("size")
                                         .Key<&FieldDD::edge>("edge")
                                         .Key<&FieldDD::bornposition>("bornposition")
                                         .Key<&FieldDD::specialbornposition>("specialbornposition")
                                         .Build();
    return schema;
}

void FieldDD::LogMalformed(const char* key, std::string_view text) const {
    Debugger::LogError("field.conf: field " + std::to_string(id) + " " + key +
                       " is malformed: " + std::string(text));
}

// An empty text is a legal "not set" and gives zero silently; a text that fails to parse gives
// zero as well, but with an error line.
glm::vec3 FieldDD::ParseVector(const std::string& text, const char* key) const {
    if (text.empty()) return glm::vec3(0);
    if (const auto v = ConfigTextFormat::ParseVector3(text)) return *v;
    LogMalformed(key, text);
    return glm::vec3(0);
}

glm::vec3 FieldDD::GetPosition() const {
    if (!m_Position) m_Position = ParseVector(position, "position");
    return *m_Position;
}

glm::vec3 FieldDD::GetScale() const {
    if (!m_Scale) m_Scale = ParseVector(scale, "scale");
    return *m_Scale;
}

Int2 FieldDD::GetSize() const {
    if (!m_Size) {
        // Zero is stored before parsing, so a bad text leaves a cached 0 by 0 and is not parsed or
        // logged again.
        m_Size = Int2(0, 0);
        if (!size.empty()) {
            // A grid is built from it: a negative side is as malformed as a missing one.
            const auto v = ConfigTextFormat::ParseInts(size, 2);
            // "20|30" gives (20, 30), while "20|-1" parses but is logged and stays (0, 0).
            if (v && (*v)[0] >= 0 && (*v)[1] >= 0)
                m_Size = Int2((*v)[0], (*v)[1]);
            else
                LogMalformed("size", size);
        }
    }
    return *m_Size;
}

GridBox FieldDD::GetGridBox() const {
    if (!m_GridBox) {
        m_GridBox = GridBox(0, 0, 0, 0);
        if (!edge.empty()) {
            // The four numbers go to the box in text order and, unlike the size, may be negative.
            if (const auto v = ConfigTextFormat::ParseInts(edge, 4))
                m_GridBox = GridBox((*v)[0], (*v)[1], (*v)[2], (*v)[3]);
            else
                LogMalformed("edge", edge);
        }
    }
    return *m_GridBox;
}

void FieldDD::ParseSpecialBorn() const {
    // Creating the empty list first marks the text as parsed, even when it is empty or each entry
    // turns out bad.
    m_SpecialBorn.emplace();
    if (specialbornposition.empty()) return;
    for (const std::string_view entry : ConfigTextFormat::Split(specialbornposition, ',')) {
        if (entry.find_first_not_of(" \t\r\n") == std::string_view::npos) continue;  // a trailing comma
        const auto parts = ConfigTextFormat::Split(entry, ';');
        // The count is checked before parts[1] is touched; an entry without exactly one semicolon
        // leaves both values empty and is rejected below. "101|102;5|0|3" gives the ids 101 and
        // 102 with the position (5, 0, 3).
        auto ids = parts.size() == 2 ? ConfigTextFormat::ParseIntList(parts[0]) : std::nullopt;
        const auto at = parts.size() == 2 ? ConfigTextFormat::ParseVector3(parts[1]) : std::nullopt;
        if (!ids || !at) {
            // Just this entry is lost; the ones after it are still read.
            LogMalformed("specialbornposition entry", entry);
            continue;
        }
        m_SpecialBorn->push_back(SpecialBorn{std::move(*ids), *at});
    }
}

glm::vec3 FieldDD::GetPlayerBornPosition(int32_t fromMapId) const {
    if (!m_PlayerBornPos) m_PlayerBornPos = ParseVector(bornposition, "bornposition");
    if (!m_SpecialBorn) ParseSpecialBorn();
    glm::vec3 result = *m_PlayerBornPos;
    for (const SpecialBorn& entry : *m_SpecialBorn) {
        for (const int32_t from : entry.fromIds) {
            // There is no early exit, so a later entry overrides an earlier one: with
            // "101;1|0|1,101;2|0|2" a player from 101 appears at (2, 0, 2).
            if (from == fromMapId) result = entry.position;
        }
    }
    return result;
}

std::string FieldDD::GetFieldImg(int32_t type) {
    return "icon/field/field_bg_" + std::to_string(type);
}
