#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "framework/Args.h"

// On the player's marker on the world map: moves it along the drawn path of the trip so that it arrives at
// the reach time. `points` is the path still ahead of it; a single point is where the player stands.
class UIMapMoving : public engine::Component {
public:
    // The marker floats this high over the map.
    static constexpr float kHeight = 15.0f;

    std::unique_ptr<engine::Component> Clone() const override;

    // Stops the move and forgets the path.
    void MoveFinished();
    // Seconds the whole drawn trip takes at the account's move kind, from its first to its final point.
    int GetTotalTime() const;
    // Drops the points already passed, the first one left becoming where the marker stands.
    void RegeneratePointList();
    engine::Transform& GetTransform() const { return transform(); }
    // Whether Q lies in the box spanned by Pi and Pj on the ground plane, 0.1 to spare on each side.
    static bool onSegment(const glm::vec3& Pi, const glm::vec3& Pj, const glm::vec3& Q);
    // "refresh_map_moving_figure": restarts the move from the share of the trip already gone.
    void RefreshTransformInfo(const Args& obj);

    bool isMoving() const { return m_isMoving; }
    int currentNumberOfPoint() const { return m_currentNumberOfPoint; }
    const std::vector<glm::vec3>& path() const { return m_path; }

    std::vector<glm::vec3> points;

protected:
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void PlaceOn(const glm::vec3& point);

    bool m_isMoving = false;
    int m_currentNumberOfPoint = 0;
    std::vector<glm::vec3> m_path;
    bool m_Listening = false;
    // The reach time the last "no points or no trip" line was written for: once per trip, not per step.
    std::optional<int> m_WarnedFor;
};
