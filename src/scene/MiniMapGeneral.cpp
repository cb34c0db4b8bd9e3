/*
 * Lets each marker decide for itself whether a broadcast concerns it, then switches its object on
 * or off. Visibility messages go through CheckVisible to SetVisible, matched by uuid and kind.
 * Refresh messages go through RefreshMiniMapIcon to the kind's RefreshIcon, which can use
 * ShowForLife. Two flags record which events are registered, so registering and unregistering can
 * be repeated.
 */
#include "scene/MiniMapGeneral.h"

#include <charconv>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "framework/BroadcastEvent.h"
#include "framework/Debugger.h"
#include "framework/EventConst.h"

namespace {

// An entry read as its text, as the raisers may send numbers or texts.
template <class T>
std::optional<T> Parse(const Arg& arg) {
    const std::string text = arg.ToString();
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be the number: "12" passes, while "12a", "1.0" for an integer and an
    // empty text give nothing.
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

// Facing the sky with its top towards world forward, then turned about the up axis.
glm::quat SkyFacing(float yawDegrees) {
    // The columns are where local x, y and z end up. X is negated so that x cross y equals z;
    // otherwise the matrix would mirror and could not become a quaternion.
    const glm::mat3 look(glm::vec3(-1.0f, 0.0f, 0.0f), glm::vec3(0.0f, 0.0f, 1.0f),
                         glm::vec3(0.0f, 1.0f, 0.0f));
    return glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0.0f, 1.0f, 0.0f)) * glm::quat_cast(look);
}

}  // namespace

MiniMapGeneral::~MiniMapGeneral() {
    // Covers a marker that goes without OnDestroy; after OnDestroy the flags are down and this
    // does nothing.
    UnregisterMsg();
}

void MiniMapGeneral::RegisterMsg() {
    // Guards against a second registration, which would leave one behind after the single
    // unregister.
    if (m_VisibleRegistered) return;
    m_VisibleRegistered = true;
    BroadcastEvent::Register(EventConst::MINIMAP_ICON_VISIBLE,
                             BroadcastEventHandler(this, &MiniMapGeneral::CheckVisible));
}

void MiniMapGeneral::RegisterRefresh() {
    if (m_RefreshRegistered) return;
    m_RefreshRegistered = true;
    BroadcastEvent::Register(EventConst::MINIMAP_ICON_REFRESH,
                             BroadcastEventHandler(this, &MiniMapGeneral::RefreshMiniMapIcon));
}

void MiniMapGeneral::UnregisterMsg() {
    if (m_VisibleRegistered)
        BroadcastEvent::Unregister(EventConst::MINIMAP_ICON_VISIBLE,
                                   BroadcastEventHandler(this, &MiniMapGeneral::CheckVisible));
    if (m_RefreshRegistered)
        BroadcastEvent::Unregister(EventConst::MINIMAP_ICON_REFRESH,
                                   BroadcastEventHandler(this, &MiniMapGeneral::RefreshMiniMapIcon));
    m_VisibleRegistered = false;
    m_RefreshRegistered = false;
}

void MiniMapGeneral::Drop() {
    // Must come before the destruction, which is deferred: the old marker could otherwise still
    // answer a broadcast this frame.
    UnregisterMsg();
    engine::Destroy(*this);
}

void MiniMapGeneral::RefreshMiniMapIcon(const Args& args) {
    if (args.IsNull()) {
        Debugger::LogError("小地图消息刷新有误！！！事件发送的obj为空！！！");
        return;
    }
    RefreshIcon(args);
}

// Malformed messages are logged, but another entity's uuid is a normal miss, since each listening
// marker gets each broadcast. Uuid 0 is refused, so a marker not yet given its uuid cannot match.
bool MiniMapGeneral::IsRefreshForMe(const Args& args) const {
    if (args.size() < 2) {
        Debugger::LogError("minimap 传过来的obj 长度小于2！！！！");
        return false;
    }
    const std::optional<int64_t> msgUuid = Parse<int64_t>(args[0]);
    if (!msgUuid || *msgUuid == 0) {
        Debugger::LogError("minimap uuid没传过来！！！");
        return false;
    }
    return *msgUuid == uuid;
}

void MiniMapGeneral::ShowForLife(const Args& args, int shownLife) {
    if (!IsRefreshForMe(args)) return;
    // Unreadable text becomes -1 and is logged below, while values such as 7 are dropped silently.
    // Life 2 passes and hides both the live and the dead marker.
    const int life = Parse<int>(args[1]).value_or(-1);
    if (life < -1 || life > 2) return;
    if (life == -1) {
        Debugger::LogError("miniMap传过来的死亡信息不对！");
        return;
    }
    gameObject().SetActive(life == shownLife);
}

// Entries are uuid, flag and kind, in that order; {5, 0, 3} hides the kind 3 marker of entity 5. A
// flag of 1 shows, and other readable values except -1 hide.
void MiniMapGeneral::CheckVisible(const Args& args) {
    if (args.size() < 3) {
        Debugger::LogError("传过来的数组大小小于3");
        return;
    }
    const int64_t msgUuid = Parse<int64_t>(args[0]).value_or(0);
    if (msgUuid == 0) {
        Debugger::LogError("miniMap传过来的msgUuid消息不对！");
        return;
    }
    const int type = Parse<int>(args[2]).value_or(0);
    if (type == 0) {
        Debugger::LogError("miniMap传过来的type消息不对！");
        return;
    }
    const int flag = Parse<int>(args[1]).value_or(-1);
    if (flag == -1) {
        Debugger::LogError("miniMap传过来的显隐消息不对！");
        return;
    }
    SetVisible(msgUuid, flag == 1, type);
}

void MiniMapGeneral::SetVisible(int64_t msgUuid, bool visible, int type) {
    if (msgUuid != uuid || type != m_type()) return;
    gameObject().SetActive(visible);
}

void MiniMapGeneral::LateUpdate() {
    // Built on the first call and shared by all markers, as neither depends on the instance.
    static const glm::quat northEast = SkyFacing(0.0f);
    static const glm::quat north = SkyFacing(-45.0f);
    switch (state) {
        case DirectionState::AlwaysNorthEast:
            // Set as a world rotation each frame, so the turning of the entity above it does not
            // turn the icon.
            transform().setRotation(northEast);
            break;
        case DirectionState::AlwaysNorth:
            transform().setRotation(north);
            break;
        case DirectionState::Freedom:
            // Keeps the local rotation it was given, so the icon turns with its parent.
            break;
    }
}
