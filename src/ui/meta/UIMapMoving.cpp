/*
 * Moves a marker along a path so that it arrives at the account's reach time. New `points` are
 * picked up by FixedUpdate while no move is running, or by the broadcast at any time, and both
 * lead to RefreshTransformInfo. That works out how far the trip has gone, drops the passed points
 * and starts a tween for the seconds left. MoveFinished ends the cycle by emptying `points`, and
 * without that FixedUpdate would start the move again.
 */
#include "ui/meta/UIMapMoving.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/GameObject.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/ShortcutExtensions.h"
#include "framework/BroadcastEvent.h"
#include "framework/Debugger.h"
#include "framework/EventConst.h"
#include "framework/TimeUtil.h"
#include "game/Account.h"
#include "scene/MapMoveConst.h"
#include "scene/WalkType.h"

// Only the path is copied. The copy has no move running and is not registered for the broadcast
// until its own Start.
std::unique_ptr<engine::Component> UIMapMoving::Clone() const {
    auto copy = std::make_unique<UIMapMoving>();
    copy->points = points;
    return copy;
}

void UIMapMoving::Start() {
    transform().setLocalRotation(glm::angleAxis(glm::radians(40.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
    BroadcastEvent::Register(EventConst::REFRESH_MAP_MOVING_FIGURE,
                             {this, &UIMapMoving::RefreshTransformInfo});
    m_Listening = true;
}

void UIMapMoving::OnDestroy() {
    // Start may never have run, and then there is nothing to unregister.
    if (m_Listening)
        BroadcastEvent::Unregister(EventConst::REFRESH_MAP_MOVING_FIGURE,
                                   {this, &UIMapMoving::RefreshTransformInfo});
    m_Listening = false;
}

void UIMapMoving::FixedUpdate() {
    // PlaceOn empties `points`, so the next line does not start a move for a single point.
    if (points.size() == 1) PlaceOn(points.front());
    if (!m_isMoving && !points.empty()) RefreshTransformInfo(Args{});
}

void UIMapMoving::MoveFinished() {
    m_isMoving = false;
    m_path.clear();
    points.clear();
}

int UIMapMoving::GetTotalTime() const {
    if (points.empty()) return 0;
    // Measured straight from end to end, not along the bends. After a restart the front point is
    // the marker's own position, so this covers only the rest of the trip.
    const float d = MapMoveConst::Distance(points.front(), points.back());
    switch (Account::Instance().moveType) {
        case WalkType::WALK:
        case WalkType::MOTORWALK:
            return MapMoveConst::WalkSeconds(d);
        case WalkType::RUN:
        case WalkType::MOTORRUN:
            return MapMoveConst::RunSeconds(MapMoveConst::RunEnergy(d));
        default:
            return 0;
    }
}

void UIMapMoving::RegeneratePointList() {
    const size_t drop = std::min(points.size(), static_cast<size_t>(std::max(m_currentNumberOfPoint, 0)));
    points.erase(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(drop));
    if (!points.empty()) points.front() = transform().localPosition();
}

// This tests the box and not the distance to the line: between (0, 0) and (10, 10), the corner (0,
// 10) passes too.
bool UIMapMoving::onSegment(const glm::vec3& Pi, const glm::vec3& Pj, const glm::vec3& Q) {
    constexpr float kSpare = 0.1f;
    return std::min(Pi.x, Pj.x) - kSpare <= Q.x && Q.x <= std::max(Pi.x, Pj.x) + kSpare &&
           std::min(Pi.z, Pj.z) - kSpare <= Q.z && Q.z <= std::max(Pi.z, Pj.z) + kSpare;
}

// A move still running would carry the marker off the point again.
void UIMapMoving::PlaceOn(const glm::vec3& point) {
    engine::DOTween::Kill(transform());
    transform().setLocalPosition(point);
    // Comes last because `point` may refer into `points`, which this empties.
    MoveFinished();
}

void UIMapMoving::RefreshTransformInfo(const Args&) {
    const int reachTime = Account::Instance().reachTime;
    if (points.empty() || reachTime == 0) {
        // An unset m_WarnedFor differs from every reach time, so the first case is logged.
        if (m_WarnedFor != reachTime) Debugger::Log("当前移动路径里面没有点或者没在移动！");
        m_WarnedFor = reachTime;
        return;
    }
    m_WarnedFor.reset();
    engine::Transform& t = transform();
    if (points.size() == 1) {
        PlaceOn(points.front());
        return;
    }
    const int left = reachTime - static_cast<int>(TimeUtil::currentLocalTime());
    const int total = GetTotalTime();
    // A trip of no length, or one whose reach time has passed, ends on the path's final point.
    if (total <= 0 || left <= 0) {
        PlaceOn(glm::vec3(points.back().x, kHeight, points.back().z));
        return;
    }
    // Each point stands for an equal part of the time. With 5 points, 80 seconds in total and 20
    // left, the share is 0.75 x 5 = 3.75, so point 3 is reached and points 0 to 2 are dropped.
    // More time left than the total gives a negative share, which counts as point 0.
    const float share =
        (1.0f - static_cast<float>(left) / static_cast<float>(total)) * static_cast<float>(points.size());
    const int last = static_cast<int>(points.size()) - 1;
    m_currentNumberOfPoint = share > 0.0f ? std::min(static_cast<int>(std::trunc(share)), last) : 0;

    const glm::vec3 at = t.localPosition();
    // A marker still at the origin counts as not yet placed and is put on the reached point. This
    // must come before RegeneratePointList, which makes the marker's position the new front point.
    if (std::abs(at.x) <= 0.001f && std::abs(at.z) <= 0.001f)
        t.setLocalPosition(points[static_cast<size_t>(m_currentNumberOfPoint)]);
    RegeneratePointList();
    const glm::vec3 first = points.front();
    t.setLocalPosition(glm::vec3(first.x, kHeight, first.z));

    engine::DOTween::Kill(t);
    m_isMoving = true;
    // The tween gets a raised copy; `points` keeps its own heights.
    m_path = points;
    for (glm::vec3& p : m_path) p.y = kHeight;
    engine::Ref<UIMapMoving> self(this);
    engine::ShortcutExtensions::DOLocalPath(t, m_path, static_cast<float>(left))
        ->SetEase(engine::Ease::Linear)
        .OnComplete([self] {
            if (UIMapMoving* live = self.get()) live->MoveFinished();
        });
}
