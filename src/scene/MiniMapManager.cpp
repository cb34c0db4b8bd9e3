/*
 * Turns the icon names of an entity record into pooled quads, each carrying one marker component.
 * GenerateMiniMapIcon fetches a quad, replaces its old markers, gives the new one the entity's
 * uuid, then sets its pose and orientation rule. A timer later leads through OnIconTimer to
 * SetIconVisible. That step never touches the markers directly: it broadcasts the entity's state,
 * and the markers with that uuid show or hide themselves.
 */
#include "scene/MiniMapManager.h"

#include <glm/gtc/quaternion.hpp>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Transform.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Renderer.h"
#include "entity/IEntity.h"
#include "entity/build/StructureUtil.h"
#include "framework/BroadcastEvent.h"
#include "framework/Debugger.h"
#include "framework/EventConst.h"
#include "framework/GameObjectEx.h"
#include "framework/Layers.h"
#include "framework/Timer.h"
#include "framework/pool/PoolManager.h"
#include "game/ICharacterVO.h"
#include "game/IEntityVO.h"
#include "game/MonsterVO.h"
#include "game/PlayerVO.h"
#include "scene/BaseScene.h"
#include "scene/BuildingVO.h"
#include "scene/FurnitureVO.h"
#include "scene/MiniMapDead.h"
#include "scene/MiniMapLive.h"
#include "scene/MiniMapSpecial.h"
#include "scene/ResourceVO.h"
#include "scene/SceneManager.h"
#include "ui/framework/UIUtil.h"

namespace {

constexpr const char* kShader = "Mobile/Particles/Alpha Blended";
const glm::vec3 kUp(0.0f, 1.0f, 0.0f);

glm::quat Yaw(float degrees) {
    return glm::angleAxis(glm::radians(degrees), kUp);
}

// A pooled quad may carry the markers of its earlier use: they go, so only the new one answers.
template <class T>
T& FreshMarker(engine::GameObject& quad) {
    // Old markers are dropped before the new one is added, or the loop would drop it as well.
    for (MiniMapGeneral* old : quad.GetComponents<MiniMapGeneral>()) old->Drop();
    return quad.AddComponent<T>();
}

}  // namespace

// Live icons are a list of names parted by '|', one quad each; the dead and special icons are
// single names. A quad that cannot be had skips just its own icon.
void MiniMapManager::GenerateMiniMapIcon(const std::shared_ptr<IEntityVO>& data, engine::Transform* parent) {
    if (!data) return;
    const std::string icons = data->minimapicon();
    std::string_view rest = icons;
    // The condition only screens out an empty list; the loop ends at the break after the last
    // name. For "a|b" the first pass takes "a" and leaves "b", and the second finds no bar and
    // takes the rest. Empty names, as in "a||b", are skipped.
    while (!icons.empty()) {
        const size_t bar = rest.find('|');
        const std::string name(rest.substr(0, bar));
        engine::GameObject* quad = name.empty() ? nullptr : GetMiniMapQuad(name, parent);
        if (quad) {
            auto& live = FreshMarker<MiniMapLive>(*quad);
            live.uuid = data->uuid();
            SetTransformInfo(*data, *quad, 0.2f);
            SetDirection(*data, &live, nullptr, nullptr);
        }
        if (bar == std::string_view::npos) break;
        rest.remove_prefix(bar + 1);
    }
    // Until the timer fires, the dead quad is as visible as the live ones, since GetMiniMapQuad
    // switches each quad on.
    if (const std::string dead = data->minimapdeadicon(); !dead.empty()) {
        if (engine::GameObject* quad = GetMiniMapQuad(dead, parent)) {
            auto& marker = FreshMarker<MiniMapDead>(*quad);
            marker.uuid = data->uuid();
            SetTransformInfo(*data, *quad, 0.2f);
            SetDirection(*data, nullptr, &marker, nullptr);
        }
    }
    if (const std::string special = data->minimapspecial(); !special.empty()) {
        if (engine::GameObject* quad = GetMiniMapQuad(special, parent)) {
            auto& marker = FreshMarker<MiniMapSpecial>(*quad);
            marker.uuid = data->uuid();
            // Sits at 0.3, above the 0.2 of the live and dead icons, unless SetTransformInfo
            // overrides the height.
            SetTransformInfo(*data, *quad, 0.3f);
            SetDirection(*data, nullptr, nullptr, &marker);
        }
    }
    // Fires on the next tick in which time passes. It holds the uuid, not the record, and goes once fired.
    auto self = std::make_shared<std::weak_ptr<Timer>>();
    // The callback needs its own timer to end it, but that exists only after Create returns, so it
    // reads a shared slot filled afterwards. The slot is weak, so the callback does not keep its
    // own timer alive.
    auto timer = Timer::Create(
        0,
        [self](const Arg& uuid) {
            const int64_t id = uuid.GetLong();
            if (auto t = self->lock()) t->Destroy();
            MiniMapManager::Instance().OnIconTimer(id);
        },
        Arg(data->uuid()));
    *self = timer;
    timer->Start();
}

// Looks everything up afresh, because the scene may have changed or the entity left since the
// timer was made; either case ends quietly.
void MiniMapManager::OnIconTimer(int64_t uuid) {
    BaseScene* scene = SceneManager::Instance().scene();
    const std::shared_ptr<IEntity> entity = scene ? scene->FindEntity(uuid) : nullptr;
    const std::shared_ptr<IEntityVO> data = entity ? entity->data() : nullptr;
    if (data) SetIconVisible(*data);
}

engine::GameObject* MiniMapManager::GetMiniMapQuad(const std::string& path, engine::Transform* parent) {
    engine::GameObject* quad = PoolManager::GetResourceObject(kQuadPath, 1).gameObject();
    if (!quad) {
        Debugger::LogErrorFormat("MiniMapManager: no {0} for the icon {1}", kQuadPath, path);
        return nullptr;
    }
    if (auto* renderer = quad->GetComponent<engine::Renderer>()) {
        // A new material for each quad, so setting this icon's texture does not change the icon of
        // another quad.
        auto material = std::make_shared<engine::Material>(path, kShader);
        UIUtil::SetMaterialTexture(material.get(), path);
        renderer->setMaterial(std::move(material));
    }
    // A quad hidden in its earlier use shows again.
    quad->SetActive(true);
    SetLayer(*quad, Layers::MiniMap, true);
    // Parented before SetTransformInfo runs, since the pose set there is local to this parent.
    quad->transform().SetParent(parent);
    if (auto* collider = quad->GetComponent<engine::MeshCollider>()) collider->setEnabled(false);
    return quad;
}

// Sets the common pose first, then overrides parts of it by record type. The passed height
// survives for resources, for buildings that are not edges, and for records of no listed type;
// edges and furniture use fixed positions.
void MiniMapManager::SetTransformInfo(const IEntityVO& data, engine::GameObject& marker, float height) {
    engine::Transform& t = marker.transform();
    t.setLocalPosition({0.0f, height, 0.0f});
    t.setLocalScale({4.0f, 4.0f, 1.0f});
    // Tips the upright quad flat, so that it can be seen from above.
    t.setLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
    if (const auto* building = dynamic_cast<const BuildingVO*>(&data)) {
        const std::string type = building->config() ? building->config()->type : std::string();
        // The side grows with the tile size: volume 2 gives 5.76. Only floors use it here; other
        // buildings keep 4, or 3 for edges.
        const float side = 2.88f * static_cast<float>(building->volume());
        if (StructureUtil::IsEdge(type)) {
            t.setLocalPosition({0.0f, 0.2f, -1.0f});
            t.setLocalScale({3.0f, 3.0f, 1.0f});
        } else if (StructureUtil::IsFloor(type)) {
            t.setLocalScale({side, side, 1.0f});
        }
        // The yaw is multiplied on the left, so it turns the already flat quad about the parent's
        // vertical axis. On the right it would act before the tilt and about another axis.
        t.setLocalRotation(Yaw(45.0f) * t.localRotation());
    } else if (dynamic_cast<const ResourceVO*>(&data)) {
        // Holds only until the marker's LateUpdate, because SetDirection gives resource markers a
        // fixed world rotation.
        t.setLocalRotation(Yaw(-45.0f) * t.localRotation());
        t.setLocalScale({3.0f, 3.0f, 1.0f});
    } else if (const auto* furniture = dynamic_cast<const FurnitureVO*>(&data)) {
        const float side = 2.88f * static_cast<float>(furniture->volume());
        t.setLocalPosition({0.0f, 0.3f, 0.0f});
        t.setLocalRotation(Yaw(-45.0f) * t.localRotation());
        t.setLocalScale({side, side, 1.0f});
    }
}

void MiniMapManager::SetDirection(const IEntityVO& data, MiniMapLive* live, MiniMapDead* dead,
                                  MiniMapSpecial* special) {
    // A dead marker faces north whatever the record type, so it is settled before the type is
    // looked at.
    if (dead) {
        dead->state = DirectionState::AlwaysNorth;
        return;
    }
    MiniMapGeneral* marker = special ? static_cast<MiniMapGeneral*>(special) : live;
    if (!marker) return;
    if (dynamic_cast<const ResourceVO*>(&data)) {
        marker->state = DirectionState::AlwaysNorth;
        marker->id = data.id();
        return;
    }
    // Leaves the pose from SetTransformInfo in force, so these icons turn with the entity.
    marker->state = DirectionState::Freedom;
}

// Reduces the record to dead or alive and sends that as a refresh. Resources have no life value
// here and take the visibility path instead; other record types send nothing, so their icons stay
// as generated.
void MiniMapManager::SetIconVisible(const IEntityVO& data) {
    bool dead = false;
    if (const auto* player = dynamic_cast<const PlayerVO*>(&data)) {
        dead = player->isDead();
    } else if (const auto* monster = dynamic_cast<const MonsterVO*>(&data)) {
        // Zero and negative health both count as dead.
        dead = monster->health() < 1;
    } else if (const auto* character = dynamic_cast<const ICharacterVO*>(&data)) {
        dead = character->isDead();
    } else if (const auto* resource = dynamic_cast<const ResourceVO*>(&data)) {
        RefreshVisibility(*resource);
        return;
    } else {
        return;
    }
    // One message settles both kinds: 1 shows the dead marker and hides the live ones, and 0 does
    // the reverse.
    BroadcastEvent::Dispatch(EventConst::MINIMAP_ICON_REFRESH, Args{data.uuid(), dead ? 1 : 0});
}

void MiniMapManager::RefreshVisibility(const ResourceVO& resource) {
    // A resource without its wire record, or one not opened, keeps its special marker showing.
    if (!resource.proto() || resource.proto()->isopened() != 1) return;
    // Flag 0 hides, and kind 3 is the m_type of MiniMapSpecial, so the live icons of the same
    // resource stay.
    BroadcastEvent::Dispatch(EventConst::MINIMAP_ICON_VISIBLE, Args{resource.uuid(), 0, 3});
}
