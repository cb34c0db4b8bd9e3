/*
 * Builds GenSceneItem components from layout JSON. The factory registered by RegisterType adds the
 * component to its owner, and ReadItem then fills it field by field. Bad values are logged with
 * the owner's name and skipped, so a faulty layout still yields a component with defaults in those
 * fields.
 */
#include "scene/GenSceneItem.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/assets/ComponentRegistry.h"

namespace {

using nlohmann::json;

// Unsigned values are tested first because the library also counts them as integers, and reading a
// huge one as int64_t would wrap: 18446744073709551615 would become -1 and pass. Floats such as
// 3.0 are refused.
bool IsInt32(const json& value) {
    if (value.is_number_unsigned()) return value.get<uint64_t>() <= INT32_MAX;
    if (!value.is_number_integer()) return false;
    const int64_t v = value.get<int64_t>();
    return v >= INT32_MIN && v <= INT32_MAX;
}

void Reject(const engine::GameObject& owner, const char* key, const char* what) {
    engine::Log::Warning("Layout: \"" + std::string(key) + "\" of " + owner.name() + " is not " + what);
}

// A missing key is silent and a wrong value is logged; in both cases `out` keeps what it held.
void ReadInt(const engine::GameObject& owner, const json& props, const char* key, int32_t& out) {
    const auto it = props.find(key);
    if (it == props.end()) return;
    if (!IsInt32(*it)) return Reject(owner, key, "a 32-bit integer");
    out = it->get<int32_t>();
}

void ReadItem(GenSceneItem& item, const json& props) {
    const engine::GameObject& owner = item.gameObject();
    if (!props.is_object()) return;
    ReadInt(owner, props, "index", item.index);
    ReadInt(owner, props, "id", item.id);
    if (auto it = props.find("position"); it != props.end()) {
        // Position is taken whole or not at all, so two numbers or a string among three leave the
        // default.
        const bool ok = it->is_array() && it->size() == 3 && (*it)[0].is_number() && (*it)[1].is_number() &&
                        (*it)[2].is_number();
        if (ok)
            item.position = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
        else
            Reject(owner, "position", "three numbers");
    }
    if (auto it = props.find("lootList"); it != props.end()) {
        if (!it->is_array()) return Reject(owner, "lootList", "a list of integers");
        for (const auto& loot : *it) {
            if (!IsInt32(loot)) {
                Reject(owner, "lootList", "a list of integers");
                // Only the bad entry is dropped: [4, "x", 5] logs one warning and gives 4 and 5.
                continue;
            }
            item.lootList.push_back(loot.get<int32_t>());
        }
    }
}

}  // namespace

std::unique_ptr<engine::Component> GenSceneItem::Clone() const {
    auto copy = std::make_unique<GenSceneItem>();
    copy->index = index;
    copy->id = id;
    copy->position = position;
    copy->lootList = lootList;
    return copy;
}

void GenSceneItem::RegisterType() {
    engine::ComponentRegistry::Register(
        "GenSceneItem", [](engine::GameObject& owner, const json& props, engine::LayoutContext&) {
            auto& item = owner.AddComponent<GenSceneItem>();
            ReadItem(item, props);
            return static_cast<engine::Component*>(&item);
        });
}
