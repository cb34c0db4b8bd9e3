#pragma once

#include <glm/vec4.hpp>
#include <optional>
#include <string>

#include "engine/Component.h"

// The frame-rate counter a scene author attaches to an object; the settings screen switches its label.
class ShowFpsInfo : public engine::Component {
public:
    // What the label would draw: nothing is drawn here.
    struct Label {
        std::string text;
        int fontSize = 40;
        glm::vec4 color{1.0f, 0.5f, 0.0f, 1.0f};
        float x = 0.0f;  // left edge, pixels from the screen's left
        float y = 0.0f;  // top of the screen
        float width = 200.0f;
        float height = 200.0f;
    };

    static inline bool m_show = false;

    float fpsMeasuringDelta = 1.0f;

    float fps() const { return m_FPS; }
    // The label for a screen `screenWidth` pixels wide, while m_show is on.
    std::optional<Label> label(float screenWidth) const;

protected:
    void Update() override;

private:
    float timePassed = 0.0f;
    int m_FrameCount = 0;
    float m_FPS = 0.0f;
};
