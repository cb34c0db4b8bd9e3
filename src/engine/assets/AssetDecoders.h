#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/Asset.h"

namespace engine {

// Turns a file's bytes into an asset by the file's extension: ".png" pictures, ".prefab" and ".layout"
// layouts, and text for everything else. Other subsystems register their own kinds (audio clip descriptors,
// materials).
class AssetDecoders {
public:
    // Nothing (with the cause in `error`) when the bytes are not what the extension promises.
    using Decoder =
        std::function<std::shared_ptr<Asset>(std::string name, std::string_view bytes, std::string& error)>;

    // `extension` with its dot, lower case (".ogg").
    static void Register(const std::string& extension, Decoder decoder);
    static std::shared_ptr<Asset> Decode(const std::string& fileName, std::string_view bytes,
                                         std::string& error);
    // Drops registrations made by others (tests).
    static void Reset();
};

}  // namespace engine
