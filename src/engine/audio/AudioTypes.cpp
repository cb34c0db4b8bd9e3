/*
 * Ties the audio classes to the names used in data. Register hands over two component factories
 * and one asset decoder. Each factory adds its component to the owner and returns it, and Property
 * filters the JSON so that a missing or mistyped value leaves the component's default in place.
 */
#include "engine/audio/AudioTypes.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/assets/AssetDecoders.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"

namespace engine {

namespace {

using nlohmann::json;

// A property of the given kind, or nothing (a wrong kind is logged).
const json* Property(const json& props, const char* key, json::value_t kind, const GameObject& owner) {
    // Props that are not an object count as having no properties, without a warning.
    if (!props.is_object()) return nullptr;
    const auto it = props.find(key);
    if (it == props.end()) return nullptr;
    // JSON keeps 1 and 1.0 as different kinds, so a float request accepts either; other kinds must
    // match exactly.
    const bool number = kind == json::value_t::number_float && it->is_number();
    if (!number && it->type() != kind) {
        Log::Warning("Layout: \"" + std::string(key) + "\" of " + owner.name() + " has the wrong type");
        return nullptr;
    }
    // The pointer leads into props and must not outlive it.
    return &*it;
}

}  // namespace

void AudioTypes::Register() {
    ComponentRegistry::Register(
        "AudioSource", [](GameObject& owner, const json& props, LayoutContext&) -> Component* {
            auto& source = owner.AddComponent<AudioSource>();
            if (auto* v = Property(props, "volume", json::value_t::number_float, owner))
                source.setVolume(v->get<float>());
            if (auto* v = Property(props, "loop", json::value_t::boolean, owner))
                source.setLoop(v->get<bool>());
            if (auto* v = Property(props, "playOnAwake", json::value_t::boolean, owner))
                source.setPlayOnAwake(v->get<bool>());
            return &source;
        });
    ComponentRegistry::Register("AudioListener", [](GameObject& owner, const json&, LayoutContext&) {
        return static_cast<Component*>(&owner.AddComponent<AudioListener>());
    });
    AssetDecoders::Register(".audio", [](std::string name, std::string_view bytes, std::string& error) {
        // A failed decode stays null through the cast, with its cause already in error.
        return std::static_pointer_cast<Asset>(AudioClip::Decode(std::move(name), bytes, error));
    });
}

}  // namespace engine
