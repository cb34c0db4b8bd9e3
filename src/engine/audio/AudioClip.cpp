/*
 * Turns a JSON descriptor into a clip whose load state comes from counting frames, not from real
 * loading. Decode checks the fields and builds the clip, the constructor notes the current frame,
 * and loadState compares that note with the present frame on each call, so nothing has to tick the
 * clip.
 */
#include "engine/audio/AudioClip.h"

#include <nlohmann/json.hpp>

#include "engine/Time.h"

namespace engine {

namespace {
constexpr int kMaxLoadFrames = 1 << 20;
}  // namespace

AudioClip::AudioClip(std::string name, float length, int loadFrames, bool failed)
    : Asset(std::move(name)),
      length_(length),
      loadFrames_(loadFrames),
      failed_(failed),
      createdFrame_(Time::frameCount()) {}

std::shared_ptr<AudioClip> AudioClip::Decode(std::string name, std::string_view bytes, std::string& error) {
    // With exceptions turned off, malformed text yields a discarded value, which is not an object
    // and so gets the same error below.
    const auto json = nlohmann::json::parse(bytes, nullptr, false);
    if (!json.is_object()) {
        error = "an audio descriptor is a JSON object";
        return nullptr;
    }
    float length = 0.0f;
    int loadFrames = 0;
    bool failed = false;
    if (auto it = json.find("length"); it != json.end()) {
        if (!it->is_number() || !(it->get<double>() >= 0.0) || it->get<double>() > 86400.0) {
            error = "\"length\" is not a number of seconds";
            return nullptr;
        }
        length = it->get<float>();
    }
    if (auto it = json.find("loadFrames"); it != json.end()) {
        // A count written as 2.0 is a float to the parser and is refused.
        if (!it->is_number_integer() || it->get<std::int64_t>() < -1 ||
            it->get<std::int64_t>() > kMaxLoadFrames) {
            error = "\"loadFrames\" is not a frame count";
            return nullptr;
        }
        loadFrames = it->get<int>();
    }
    if (auto it = json.find("failed"); it != json.end()) {
        if (!it->is_boolean()) {
            error = "\"failed\" is not a bool";
            return nullptr;
        }
        failed = it->get<bool>();
    }
    return std::make_shared<AudioClip>(std::move(name), length, loadFrames, failed);
}

AudioDataLoadState AudioClip::loadState() const {
    if (failed_) return AudioDataLoadState::Failed;
    if (loadFrames_ < 0) return AudioDataLoadState::Loading;
    // With loadFrames 3 and creation at frame 10, the clip is Loading through frame 12 and Loaded
    // from 13.
    return Time::frameCount() - createdFrame_ >= loadFrames_ ? AudioDataLoadState::Loaded
                                                             : AudioDataLoadState::Loading;
}

}  // namespace engine
