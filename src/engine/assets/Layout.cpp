/*
 * Turns JSON text into a checked tree and builds game objects from it as often as asked. Parse and
 * FromTree both pass through Validate before a Layout exists, so Build reads the fields without
 * testing their types again. Build calls itself for child nodes; the outermost call is the one
 * given no context, and it makes the context shared by the whole tree. That call also holds the
 * root inactive, runs the deferred work once all nodes exist and only then activates the root.
 */
#include "engine/assets/Layout.h"

#include <optional>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scenes.h"
#include "engine/Transform.h"
#include "engine/assets/ComponentRegistry.h"

namespace engine {

namespace {

using nlohmann::json;

// The length must match exactly: [0, 0] is refused for a position, and so is an array of four.
bool IsNumberArray(const json& value, std::size_t size) {
    if (!value.is_array() || value.size() != size) return false;
    for (const auto& n : value)
        if (!n.is_number()) return false;
    return true;
}

// Checks the shape of every node so that building cannot meet a wrong type.
bool Validate(const json& node, int depth, std::string& error) {
    // The root is depth 0, so with a limit of 64 a node at depth 64 passes and its child is
    // refused. Testing before going down bounds this recursion and, since the tree does not change
    // later, that of Build too. The comma expression sets the error and returns false.
    if (depth > Layout::kMaxDepth) return (error = "layout nests too deep"), false;
    if (!node.is_object()) return (error = "a node is not an object"), false;
    // A missing key passes, as Build has a default for it. An explicit null does not count as
    // missing and is refused, because reading it as a string or number would throw in Build.
    const auto check = [&](const char* key, auto&& valid, const char* what) {
        const auto it = node.find(key);
        if (it == node.end() || valid(*it)) return true;
        error = std::string("\"") + key + "\" is not " + what;
        return false;
    };
    if (!check(
            "name", [](const json& v) { return v.is_string(); }, "a string") ||
        !check(
            "active", [](const json& v) { return v.is_boolean(); }, "a bool") ||
        !check(
            "layer", [](const json& v) { return v.is_number_integer(); }, "an integer") ||
        !check(
            "tag", [](const json& v) { return v.is_string(); }, "a string") ||
        !check(
            "components", [](const json& v) { return v.is_array(); }, "an array") ||
        !check(
            "children", [](const json& v) { return v.is_array(); }, "an array"))
        return false;
    if (auto t = node.find("transform"); t != node.end()) {
        if (!t->is_object()) return (error = "\"transform\" is not an object"), false;
        if (auto type = t->find("type"); type != t->end() && !type->is_string())
            return (error = "transform \"type\" is not a string"), false;
        // Only these keys are checked. Other keys of the transform reach its factory as they are,
        // so a factory for another transform type must check its own.
        for (const auto& [key, size] : {std::pair{"localPosition", 3},
                                        {"localRotation", 4},
                                        {"localEulerAngles", 3},
                                        {"localScale", 3}})
            if (auto v = t->find(key); v != t->end() && !IsNumberArray(*v, static_cast<std::size_t>(size)))
                return (error = std::string("transform \"") + key + "\" is not a number array"), false;
    }
    if (auto components = node.find("components"); components != node.end()) {
        for (const auto& c : *components) {
            // Unlike the keys of a node, the type is required. contains comes first because [] on
            // a const object needs the key to exist.
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                return (error = "a component has no \"type\""), false;
            if (auto p = c.find("properties"); p != c.end() && !p->is_object())
                return (error = "component \"properties\" is not an object"), false;
            if (auto e = c.find("enabled"); e != c.end() && !e->is_boolean())
                return (error = "component \"enabled\" is not a bool"), false;
        }
    }
    if (auto children = node.find("children"); children != node.end())
        for (const auto& child : *children)
            if (!Validate(child, depth + 1, error)) return false;
    return true;
}

glm::vec3 Vec3(const json& v) {
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

// Static, so the reference Build keeps in place of a missing object stays valid after the return.
const json& EmptyObject() {
    static const json empty = json::object();
    return empty;
}

}  // namespace

std::shared_ptr<Layout> Layout::Parse(std::string name, std::string_view text, std::string& error) {
    // The last argument turns parse exceptions off; bad text gives a discarded value instead.
    json tree = json::parse(text, nullptr, false);
    if (tree.is_discarded()) {
        error = "not JSON";
        return nullptr;
    }
    return FromTree(std::move(name), std::move(tree), error);
}

std::shared_ptr<Layout> Layout::FromTree(std::string name, json tree, std::string& error) {
    if (!Validate(tree, 0, error)) return nullptr;
    return std::shared_ptr<Layout>(new Layout(std::move(name), std::move(tree)));
}

// The suffix is added after Build returns, so deferred work and anything else run during the build
// still sees the plain name.
GameObject& Layout::Instantiate(Transform* parent) const {
    GameObject& root = Build(tree_, parent, nullptr);
    root.setName(root.name() + "(Clone)");
    return root;
}

GameObject& Layout::Build(const json& node, Transform* parent, LayoutContext* context) const {
    // A node without a transform reads as an empty object: its type is then "", for which
    // MakeTransform gives a plain transform.
    const json& transformProps = node.contains("transform") ? node["transform"] : EmptyObject();
    auto transform = ComponentRegistry::MakeTransform(transformProps.value("type", ""), transformProps);
    const std::string name = node.value("name", "GameObject");
    const bool active = node.value("active", true);

    // A child joins its parent's scene. The active scene serves only when there is no parent or
    // the parent is in no scene.
    Scene& scene = parent && parent->gameObject().scene() ? *parent->gameObject().scene() : Scenes::Active();
    GameObject& object = GameObject::CreateInScene(name, scene, std::move(transform));
    // The root stays inactive until its whole tree is built; inner nodes take their own flag at once.
    if (!context || !active) object.SetActive(false);
    if (parent) object.transform().SetParent(parent, false);

    std::optional<LayoutContext> own;
    // From here context is never null, and a filled own marks the outermost call. Its queue lives
    // until that call returns.
    if (!context) context = &own.emplace(object);

    Transform& t = object.transform();
    if (auto v = transformProps.find("localPosition"); v != transformProps.end())
        t.setLocalPosition(Vec3(*v));
    // Applied before localRotation, so when a node gives both, the quaternion is set last.
    if (auto v = transformProps.find("localEulerAngles"); v != transformProps.end())
        t.setLocalEulerAngles(Vec3(*v));
    // The file stores x, y, z, w, but the glm constructor takes w first: [0, 0, 0, 1] becomes
    // quat(1, 0, 0, 0), no rotation.
    if (auto v = transformProps.find("localRotation"); v != transformProps.end())
        t.setLocalRotation(glm::quat((*v)[3].get<float>(), (*v)[0].get<float>(), (*v)[1].get<float>(),
                                     (*v)[2].get<float>()));
    if (auto v = transformProps.find("localScale"); v != transformProps.end()) t.setLocalScale(Vec3(*v));
    object.setLayer(node.value("layer", 0));
    object.setTag(node.value("tag", "Untagged"));

    if (auto components = node.find("components"); components != node.end()) {
        for (const auto& entry : *components) {
            const json& properties = entry.contains("properties") ? entry["properties"] : EmptyObject();
            // Null means an unknown type or a failed factory; the rest of the node is still built.
            // The enabled flag is applied after the factory has run, and only when false, so true
            // leaves the component as the factory made it.
            Component* component =
                ComponentRegistry::Add(object, entry["type"].get<std::string>(), properties, *context);
            if (component && !entry.value("enabled", true)) component->setEnabled(false);
        }
    }
    // Children are built in file order with the same context, so their deferred work joins the one
    // queue of the root.
    if (auto children = node.find("children"); children != node.end())
        for (const auto& child : *children) Build(child, &object.transform(), context);

    // Only the outermost call gets in here. Deferred work runs before activation so that
    // references are resolved before anything wakes; a root marked inactive in the file gets its
    // deferred work too but stays inactive.
    if (own) {
        own->RunDeferred();
        if (active) object.SetActive(true);
    }
    return object;
}

}  // namespace engine
