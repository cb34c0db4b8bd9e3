#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/assets/Prefab.h"

namespace engine {

class LayoutContext;

// A layout: a JSON tree of objects with their components and properties.
//   {"name": "Panel", "active": true, "layer": 5, "tag": "Untagged",
//    "transform": {"type": "Transform", "localPosition": [0,0,0], "localRotation": [0,0,0,1],
//                  "localEulerAngles": [0,90,0], "localScale": [1,1,1], ...},
//    "components": [{"type": "Button", "enabled": true, "properties": {...}}],
//    "children": [ ...nodes... ]}
// Component types come from the ComponentRegistry; unknown ones are logged and skipped.
class Layout : public Prefab {
public:
    // Nothing (with the cause in `error`) when the text is not a well-formed layout.
    static std::shared_ptr<Layout> Parse(std::string name, std::string_view text, std::string& error);
    // The same of a tree already read.
    static std::shared_ptr<Layout> FromTree(std::string name, nlohmann::json tree, std::string& error);

    // The whole tree is built before any of it wakes: references between objects can be resolved.
    GameObject& Instantiate(Transform* parent = nullptr) const override;
    // The tree under its own root name (what a scene's roots are).
    GameObject& Create(Transform* parent = nullptr) const { return Build(tree_, parent, nullptr); }
    const nlohmann::json& tree() const { return tree_; }

    // Layouts nest no deeper than this (a hostile file must not exhaust the stack).
    static constexpr int kMaxDepth = 64;

private:
    Layout(std::string name, nlohmann::json tree) : Prefab(std::move(name)), tree_(std::move(tree)) {}
    GameObject& Build(const nlohmann::json& node, Transform* parent, LayoutContext* context) const;

    nlohmann::json tree_;
};

}  // namespace engine
