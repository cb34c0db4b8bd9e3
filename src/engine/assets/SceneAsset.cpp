/*
 * Parses a scene's JSON into one `Layout` per root and creates them in order on `Build`. Parsing
 * is all or nothing: the first root that fails ends it, with the cause left in `error`.
 */
#include "engine/assets/SceneAsset.h"

#include <nlohmann/json.hpp>

namespace engine {

std::shared_ptr<SceneAsset> SceneAsset::Parse(std::string name, std::string_view text, std::string& error) {
    nlohmann::json tree = nlohmann::json::parse(text, nullptr, false);
    if (tree.is_discarded()) {
        error = "not JSON";
        return nullptr;
    }
    const auto roots = tree.is_object() ? tree.find("roots") : tree.end();
    if (roots == tree.end() || !roots->is_array()) {
        error = "a scene has no \"roots\" array";
        return nullptr;
    }
    std::vector<std::shared_ptr<Layout>> layouts;
    layouts.reserve(roots->size());
    // `tree` is local, so each root can be moved out of it instead of copied.
    for (auto& root : *roots) {
        auto layout = Layout::FromTree(name, std::move(root), error);
        if (!layout) return nullptr;
        layouts.push_back(std::move(layout));
    }
    return std::shared_ptr<SceneAsset>(new SceneAsset(std::move(name), std::move(layouts)));
}

void SceneAsset::Build() const {
    for (const auto& root : roots_) root->Create();
}

std::string SceneAsset::SceneName(std::string_view entryName) {
    const size_t slash = entryName.rfind('/');
    const std::string_view file = slash == std::string_view::npos ? entryName : entryName.substr(slash + 1);
    // Cuts at the first dot, not the last: "home/a.b.scene" gives "a".
    return std::string(file.substr(0, file.find('.')));
}

}  // namespace engine
