/*
 * Declares a click handler whose sound is picked by an enum value through a table shared by all
 * instances; the selectable cached on waking decides whether a click is heard.
 */
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/Ref.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Selectable.h"

// Plays the interface click sound when the selectable on its object is clicked.
class SmartAudio : public engine::Component, public engine::ui::IPointerClickHandler {
public:
    enum class UIAudioType { Click = 0 };

    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<SmartAudio>(*this); }

    static const std::map<UIAudioType, std::string>& dict();
    // A value missing from the table plays nothing.
    UIAudioType audio = UIAudioType::Click;
    std::string audioKey() const;

    void OnPointerClick(engine::ui::PointerEventData& data) override;

protected:
    void Awake() override;

private:
    engine::Ref<engine::ui::Selectable> m_Selectable;
};
