/*
 * Ties one image to a set of shared badges. Waking looks up the image, then registers this object
 * with the badge of each configured name; from then on a count change calls back and the image is
 * switched by checking the whole set again. Destruction unregisters.
 */
#include "ui/framework/RedSpotListener.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/assets/ComponentRegistry.h"
#include "scene/WorldManager.h"

// Copies just the names: the badges know the original, not the copy, so the copy has to attach
// itself when it wakes.
std::unique_ptr<engine::Component> RedSpotListener::Clone() const {
    auto copy = std::make_unique<RedSpotListener>();
    copy->Events = Events;
    return copy;
}

void RedSpotListener::Awake() {
    // Must come before attaching, whose closing refresh does nothing without an image.
    cacheImage();
    attachEvents();
}

void RedSpotListener::cacheImage() {
    m_Image = engine::Ref<engine::ui::Image>(gameObject().GetComponent<engine::ui::Image>());
}

void RedSpotListener::addToList(const std::shared_ptr<RedSpot>& spot) {
    if (!spot) return;
    spot->AddListener(this);
    m_Spots.push_back(spot);
}

void RedSpotListener::Attach(const std::string& name) {
    addToList(WorldManager::Instance().redSpotMgr.GetRedSpot(name));
    updateImage();
}

void RedSpotListener::Attach(const std::vector<std::string>& names) {
    for (const auto& name : names) addToList(WorldManager::Instance().redSpotMgr.GetRedSpot(name));
    updateImage();
}

void RedSpotListener::Detach() {
    // One removal per held entry, so a badge attached twice is fully released.
    for (const auto& spot : m_Spots) spot->RemoveListener(this);
    m_Spots.clear();
}

void RedSpotListener::OnUpdate(RedSpot& spot) {
    (void)spot;
    // One badge at 0 is not enough to hide the image: with counts 0 and 2 it stays shown.
    updateImage();
}

void RedSpotListener::updateImage() {
    engine::ui::Image* image = m_Image.get();
    if (!image) return;
    bool any = false;
    for (const auto& spot : m_Spots) any = any || spot->Num() > 0;
    image->setEnabled(any);
}

void RedSpotListener::RegisterType() {
    engine::ComponentRegistry::Register(
        "RedSpotListener",
        [](engine::GameObject& owner, const nlohmann::json& props, engine::LayoutContext&) {
            auto& listener = owner.AddComponent<RedSpotListener>();
            if (auto it = props.find("Events"); it != props.end()) {
                if (!it->is_array()) {
                    engine::Log::Warning("Layout: \"Events\" of " + owner.name() + " is not a list of names");
                } else {
                    for (const auto& name : *it)
                        if (name.is_string()) listener.Events.push_back(name.get<std::string>());
                }
            }
            return static_cast<engine::Component*>(&listener);
        });
}
