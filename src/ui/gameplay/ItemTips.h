#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/ui/PointerEventData.h"
#include "framework/Arg.h"

class PropVO;

// What the item panels share: the tooltip of a long-pressed slot, and reading a uuid from an argument.
namespace ItemTips {

// Opens the item tooltip with [item id, pointer screen position]; nothing for an empty slot.
void Open(const std::shared_ptr<PropVO>& item, const engine::ui::PointerEventData& data);
// Closes the tooltip; nothing for an empty slot.
void Close(const std::shared_ptr<PropVO>& item);
// A uuid given as a number or as its decimal text; nothing (logged) for anything else.
std::optional<int64_t> ReadUuid(const Arg& arg);

}  // namespace ItemTips
