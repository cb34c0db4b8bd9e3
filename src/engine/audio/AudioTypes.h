#pragma once

namespace engine {

// Makes the audio parts known to layouts ("AudioSource", "AudioListener") and bundles (".audio" clip
// descriptors). Safe to call again.
class AudioTypes {
public:
    static void Register();
};

}  // namespace engine
