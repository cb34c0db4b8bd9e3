/*
 * Registers how rendering components are filled from a layout. Plain values are set only when the
 * layout has them, so the others keep their defaults; meshes and materials come from shared
 * helpers that return null when there is nothing usable. SkinnedMeshRenderer is filled in two
 * steps: its material and mesh at once, its bones in a deferred call.
 */
#include "engine/render/RenderTypes.h"

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/LayoutProps.h"
#include "engine/render/GlobalFog.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Projector.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {

namespace {

using nlohmann::json;

// "mesh": "Plane" or "Quad", the built-in primitives.
std::shared_ptr<Mesh> Primitive(const LayoutProps& p) {
    // Each call builds a new mesh, so components naming the same primitive do not share it. Null,
    // for a missing or unknown name, makes the callers leave their mesh alone.
    const auto name = p.String("mesh");
    if (!name) return nullptr;
    if (*name == "Plane") return Mesh::Plane();
    if (*name == "Quad") return Mesh::Quad();
    Log::Warning("Layout: \"mesh\" of " + p.owner() + " is not a built-in mesh: " + *name);
    return nullptr;
}

// "material": {"shader": ..., "color": [r, g, b, a], "renderQueue": n}.
std::shared_ptr<Material> InlineMaterial(const LayoutProps& p) {
    const json* m = p.Raw("material");
    if (!m) return nullptr;
    if (!m->is_object()) {
        Log::Warning("Layout: \"material\" of " + p.owner() + " is not an object");
        return nullptr;
    }
    // Wraps the nested object so that its values are read the same way as a component's. The owner
    // is passed on, and it also names a material that has no "name".
    const LayoutProps props(*m, p.owner());
    auto material = std::make_shared<Material>(props.String("name").value_or(p.owner()),
                                               props.String("shader").value_or(""));
    if (auto v = props.Vec4("color")) material->setColor(*v);
    if (auto v = props.Int("renderQueue")) material->setRenderQueue(*v);
    return material;
}

void ReadRenderer(Renderer& r, const LayoutProps& p) {
    // Without a usable material in the layout, the renderer keeps the one it has.
    if (auto material = InlineMaterial(p)) r.setSharedMaterial(std::move(material));
}

}  // namespace

void RenderTypes::Register() {
    LayoutProps::Register<MeshFilter>("MeshFilter", [](MeshFilter& f, const LayoutProps& p, LayoutContext&) {
        if (auto mesh = Primitive(p)) f.setSharedMesh(std::move(mesh));
    });
    LayoutProps::Register<MeshRenderer>(
        "MeshRenderer", [](MeshRenderer& r, const LayoutProps& p, LayoutContext&) { ReadRenderer(r, p); });
    LayoutProps::Register<SkinnedMeshRenderer>(
        "SkinnedMeshRenderer", [](SkinnedMeshRenderer& r, const LayoutProps& p, LayoutContext& context) {
            ReadRenderer(r, p);
            if (auto mesh = Primitive(p)) r.setSharedMesh(std::move(mesh));
            // Bones are paths below the layout's root, found once the whole tree exists.
            std::vector<std::string> bones;
            // Entries that are not strings are left out here, before any lookup, and take up no
            // position in the bone list.
            if (const json* list = p.Raw("bones"); list && list->is_array())
                for (const json& b : *list)
                    if (b.is_string()) bones.push_back(b.get<std::string>());
            const auto rootBone = p.String("rootBone");
            // Held as Refs because the renderer or the root may be gone when the deferred call
            // runs; the check at its top then ends it.
            Ref<SkinnedMeshRenderer> self(&r);
            Ref<Transform> root(&context.root().transform());
            // Captured by value, because r, p and the local lists are out of scope by then.
            context.Defer([self, root, bones, rootBone] {
                if (!self.get() || !root.get()) return;
                std::vector<Ref<Transform>> found;
                for (const std::string& path : bones) {
                    Transform* bone = root->Find(path);
                    if (!bone) Log::Warning("Layout: no bone at " + path);
                    // A bone that is not found is still added, as an empty entry, so that those
                    // after it keep their positions: if the second of three paths fails, the third
                    // stays at index 2.
                    found.emplace_back(bone);
                }
                // Runs even when the layout has no "bones", and then hands over an empty list.
                self->setBones(std::move(found));
                // Without "rootBone" in the layout, setRootBone is not called at all.
                if (rootBone) self->setRootBone(root->Find(*rootBone));
            });
        });
    LayoutProps::Register<ParticleSystem>("ParticleSystem",
                                          [](ParticleSystem& s, const LayoutProps& p, LayoutContext&) {
                                              if (auto v = p.Float("duration")) s.duration = *v;
                                              if (auto v = p.Bool("loop")) s.loop = *v;
                                              if (auto v = p.Bool("playOnAwake")) s.playOnAwake = *v;
                                              if (auto v = p.Float("simulationSpeed")) s.simulationSpeed = *v;
                                          });
    LayoutProps::Register<Projector>("Projector", [](Projector& j, const LayoutProps& p, LayoutContext&) {
        if (auto v = p.Float("nearClipPlane")) j.nearClipPlane = *v;
        if (auto v = p.Float("farClipPlane")) j.farClipPlane = *v;
        if (auto v = p.Float("fieldOfView")) j.fieldOfView = *v;
        if (auto v = p.Bool("orthographic")) j.orthographic = *v;
        if (auto v = p.Float("orthographicSize")) j.orthographicSize = *v;
        if (auto v = p.Int("ignoreLayers")) j.ignoreLayers = *v;
        // Assigned without a check, unlike in ReadRenderer: with no usable material in the layout,
        // the projector's material becomes null.
        j.material = InlineMaterial(p);
    });
    LayoutProps::Register<GlobalFog>("GlobalFog", [](GlobalFog& f, const LayoutProps& p, LayoutContext&) {
        if (auto v = p.Bool("distanceFog")) f.distanceFog = *v;
        if (auto v = p.Bool("heightFog")) f.heightFog = *v;
        if (auto v = p.Float("height")) f.height = *v;
        if (auto v = p.Float("heightDensity")) f.heightDensity = *v;
        if (auto v = p.Vec4("color")) f.color = *v;
    });
}

}  // namespace engine
