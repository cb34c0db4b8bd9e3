#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/Layout.h"

namespace engine {

// A scene stored in a bundle: {"roots": [node, ...]}, each node a layout tree. A bundle that holds one
// makes the scene loadable under the entry's file name without folder or extension.
class SceneAsset : public Asset {
public:
    // Nothing (with the cause in `error`) unless every root is a well-formed layout.
    static std::shared_ptr<SceneAsset> Parse(std::string name, std::string_view text, std::string& error);

    // The roots, in order, at the top of the active scene, under their own names.
    void Build() const;
    size_t rootCount() const { return roots_.size(); }

    // The scene name an entry gives: "home/home_v001.scene" is "home_v001".
    static std::string SceneName(std::string_view entryName);

private:
    SceneAsset(std::string name, std::vector<std::shared_ptr<Layout>> roots)
        : Asset(std::move(name)), roots_(std::move(roots)) {}

    std::vector<std::shared_ptr<Layout>> roots_;
};

}  // namespace engine
