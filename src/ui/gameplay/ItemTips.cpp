/*
 * Sends open and close commands for the shared item tooltip to UIManager, and turns a loosely
 * typed argument into a 64-bit uuid. The tooltip gets the item's id and the pointer position, not
 * the item itself.
 */
#include "ui/gameplay/ItemTips.h"

#include <charconv>
#include <glm/vec2.hpp>
#include <string>

#include "framework/Debugger.h"
#include "game/PropVO.h"
#include "ui/framework/UIManager.h"
#include "ui/gameplay/UIGoodInfoTips.h"

namespace ItemTips {

void Open(const std::shared_ptr<PropVO>& item, const engine::ui::PointerEventData& data) {
    if (!item) return;
    UIManager::Instance().Do<UIGoodInfoTips>(UICmd::Open,
                                             Args{item->id(), Arg::Object(glm::vec2(data.position))});
}

void Close(const std::shared_ptr<PropVO>& item) {
    if (!item) return;
    UIManager::Instance().Do<UIGoodInfoTips>(UICmd::Close, Args{});
}

std::optional<int64_t> ReadUuid(const Arg& arg) {
    switch (arg.kind()) {
        case Arg::Kind::Int:
        case Arg::Kind::UInt:
        case Arg::Kind::Long:
            return arg.GetLong();
        case Arg::Kind::String: {
            const std::string text = arg.GetString();
            int64_t value = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            // The whole text has to be a number in range: "12a" parses as 12 but stops at the "a",
            // so it is logged and refused, as is an empty string.
            if (error == std::errc() && end == text.data() + text.size()) return value;
            break;
        }
        default:
            break;
    }
    Debugger::LogErrorFormat("not a uuid: {0}", arg.ToString());
    return std::nullopt;
}

}  // namespace ItemTips
