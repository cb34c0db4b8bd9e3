/*
 * Holds the states an animator can play and builds them from JSON text. Decode checks the record
 * entry by entry and gives up at the first fault, returning null with the reason in error, so a
 * partly read controller is not handed out. The constructor then orders the events and settles the
 * default state, also for controllers built without Decode.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace engine {

AnimatorController::AnimatorController(std::string name, std::vector<AnimatorState> states,
                                       std::string defaultState)
    : Asset(std::move(name)), states_(std::move(states)) {
    // Animator raises events in list order, so they must be sorted by time; the stable sort keeps
    // events at the same time in the order given.
    for (auto& state : states_)
        std::stable_sort(state.events.begin(), state.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    // An unknown default falls back to the first state. With no states it stays -1, which Animator
    // takes as nothing to play.
    default_ = Find(defaultState);
    if (default_ < 0 && !states_.empty()) default_ = 0;
}

int AnimatorController::Find(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<AnimatorController> AnimatorController::Decode(std::string name, std::string_view text,
                                                               std::string& error) {
    using nlohmann::json;
    // With exceptions turned off, malformed text comes back as a discarded value and is caught by
    // the next test.
    const json tree = json::parse(text, nullptr, false);
    if (tree.is_discarded() || !tree.is_object()) return (error = "not a JSON object"), nullptr;
    const auto list = tree.find("states");
    if (list == tree.end() || !list->is_array()) return (error = "no \"states\" array"), nullptr;
    std::vector<AnimatorState> states;
    for (const json& entry : *list) {
        if (!entry.is_object()) return (error = "a state is not an object"), nullptr;
        AnimatorState state;
        const auto n = entry.find("name");
        if (n == entry.end() || !n->is_string() || n->get<std::string>().empty())
            return (error = "a state has no name"), nullptr;
        state.name = n->get<std::string>();
        // Find returns the first match, so a second state of the same name could not be reached.
        if (std::any_of(states.begin(), states.end(),
                        [&](const AnimatorState& s) { return s.name == state.name; }))
            return (error = "the state " + state.name + " is there twice"), nullptr;
        // A missing key is accepted and leaves the state's own default in place; a value of
        // another type or one too large for a float fails.
        const auto number = [&](const char* key, float& out) {
            const auto v = entry.find(key);
            if (v == entry.end()) return true;
            if (!v->is_number()) return false;
            // Beyond the range of a float it would be infinite.
            out = v->get<float>();
            return std::isfinite(out);
        };
        // Animator divides by the length, so zero must not get through.
        if (!number("length", state.length) || !(state.length > 0.0f))
            return (error = "the state " + state.name + " has no length above zero"), nullptr;
        if (!number("speed", state.speed))
            return (error = "the state " + state.name + " has a bad speed"), nullptr;
        if (const auto l = entry.find("loop"); l != entry.end()) {
            if (!l->is_boolean()) return (error = "the state " + state.name + " has a bad loop"), nullptr;
            state.loop = l->get<bool>();
        }
        if (const auto events = entry.find("events"); events != entry.end()) {
            if (!events->is_array())
                return (error = "the events of " + state.name + " are not a list"), nullptr;
            for (const json& e : *events) {
                const bool ok = e.is_object() && e.contains("time") && e["time"].is_number() &&
                                e.contains("function") && e["function"].is_string();
                // The -1 only fills in for a malformed event, which is refused below. Both ends of
                // the clip are allowed: with a length of 2, an event at 2 passes and one at 2.1
                // fails the whole record.
                const float at = ok ? e["time"].get<float>() : -1.0f;
                if (!ok || !(at >= 0.0f) || at > state.length)
                    return (error = "an event of " + state.name + " is not in its clip"), nullptr;
                state.events.push_back({at, e["function"].get<std::string>()});
            }
        }
        states.push_back(std::move(state));
    }
    std::string defaultState;
    // A missing or non-string default is not an error; the constructor then picks the first state.
    if (const auto d = tree.find("default"); d != tree.end() && d->is_string())
        defaultState = d->get<std::string>();
    return std::make_shared<AnimatorController>(std::move(name), std::move(states), std::move(defaultState));
}

}  // namespace engine
