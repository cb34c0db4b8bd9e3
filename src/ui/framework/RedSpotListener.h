#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "ui/framework/IRedSpotListener.h"
#include "ui/framework/RedSpot.h"

// Placed on a badge dot's image with the badge names to follow: shows the image while any of them is active.
// It takes its image and attaches when it wakes, and detaches when it is destroyed. Layout component
// "RedSpotListener" with {"Events": ["mail"]}.
class RedSpotListener : public engine::Component, public IRedSpotListener {
public:
    std::vector<std::string> Events;

    std::unique_ptr<engine::Component> Clone() const override;

    void Attach(const std::string& name);
    void Attach(const std::vector<std::string>& names);
    void attachEvents() { Attach(Events); }
    void Detach();
    void OnUpdate(RedSpot& spot) override;

    const std::vector<std::shared_ptr<RedSpot>>& spots() const { return m_Spots; }
    // Registers the layout component.
    static void RegisterType();

protected:
    void Awake() override;
    void OnDestroy() override { Detach(); }

private:
    void addToList(const std::shared_ptr<RedSpot>& spot);
    void cacheImage();
    void updateImage();

    std::vector<std::shared_ptr<RedSpot>> m_Spots;
    engine::Ref<engine::ui::Image> m_Image;
};
