#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/Asset.h"

namespace engine {

enum class AudioDataLoadState { Unloaded, Loading, Loaded, Failed };

// A sound as the engine knows it: a name, a length and whether its data is ready. Nothing is decoded or
// heard. Clips come from ".audio" descriptors, a JSON object:
//   {"length": seconds, "loadFrames": frames until the data is ready (0 at once, -1 never), "failed": bool}
class AudioClip : public Asset {
public:
    AudioClip(std::string name, float length, int loadFrames, bool failed);

    // Nothing (with the cause in `error`) when the descriptor is not such an object.
    static std::shared_ptr<AudioClip> Decode(std::string name, std::string_view bytes, std::string& error);

    float length() const { return length_; }
    // Loading until the descriptor's frame count has passed since the clip was made; Loaded after that.
    AudioDataLoadState loadState() const;

private:
    float length_;
    int loadFrames_;
    bool failed_;
    std::int64_t createdFrame_;
};

}  // namespace engine
