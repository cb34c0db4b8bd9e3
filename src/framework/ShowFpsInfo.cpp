/*
 * Averages the frame rate over windows that end on the first frame past fpsMeasuringDelta: 61
 * frames in 1.02 s give about 59.8, held until the next window ends.
 */
#include "framework/ShowFpsInfo.h"

#include "engine/Time.h"
#include "framework/StringFormat.h"

void ShowFpsInfo::Update() {
    ++m_FrameCount;
    timePassed += engine::Time::deltaTime();
    if (timePassed <= fpsMeasuringDelta) return;
    m_FPS = static_cast<float>(m_FrameCount) / timePassed;
    m_FrameCount = 0;
    timePassed = 0.0f;
}

std::optional<ShowFpsInfo::Label> ShowFpsInfo::label(float screenWidth) const {
    if (!m_show) return std::nullopt;
    Label label;
    label.text = "FPS: " + StringFormat::ToText(m_FPS);
    label.x = screenWidth / 2.0f - 40.0f;
    return label;
}
