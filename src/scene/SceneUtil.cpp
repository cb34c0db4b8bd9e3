/*
 * Converts between tiles and world points, and answers questions about the current scene. The
 * conversions are pure arithmetic on UNIT and keep no state. The other calls look up
 * SceneManager's scene each time, and those about placement go on to the model of the own home, so
 * they have no effect on any other scene.
 */
#include "scene/SceneUtil.h"

#include <climits>
#include <cmath>

#include "engine/GameObject.h"
#include "scene/HomeScene.h"
#include "scene/SceneManager.h"

namespace {
bool CurrentIs(SceneType type) {
    const BaseScene* scene = SceneManager::Instance().scene();
    return scene && scene->type() == type;
}

// The own home's model, or null.
const SceneVO* HomeModel(HomeScene** home = nullptr) {
    auto* scene = dynamic_cast<HomeScene*>(SceneManager::Instance().scene());
    if (home) *home = scene;
    return scene ? scene->data().get() : nullptr;
}

// Nearest integer, ties to even; far-off points saturate instead of overflowing.
int NearestTile(float world) {
    const double shifted = std::nearbyint((static_cast<double>(world) - 1.0) * 0.5);
    // Written as a negated test so that NaN lands here too, instead of reaching the cast, where it
    // would be undefined.
    if (!(shifted > INT_MIN)) return INT_MIN;
    if (shifted > INT_MAX) return INT_MAX;
    return static_cast<int>(shifted);
}
}  // namespace

Int2 SceneUtil::GetIndex(const glm::vec3& worldPosition) {
    return {NearestTile(worldPosition.x), NearestTile(worldPosition.z)};
}

// Half the footprint's width is volume * UNIT / 2, which is just volume: tile 3 with volume 2
// covers 6 to 10 and gives 8.
glm::vec3 SceneUtil::GetPostion(Int2 position, int volume) {
    return {UNIT * static_cast<float>(position.x) + static_cast<float>(volume), 0.0f,
            UNIT * static_cast<float>(position.y) + static_cast<float>(volume)};
}

glm::vec3 SceneUtil::GetSpecificPostion(Int2 position, const proto::Vector2Proto& offset) {
    return {UNIT * static_cast<float>(position.x) + offset.x(), 0.0f,
            UNIT * static_cast<float>(position.y) + offset.y()};
}

int SceneUtil::GetEdgeDirection(Int2 index, const glm::vec3& worldPosition) {
    const glm::vec3 point(worldPosition.x, 0.0f, worldPosition.z);
    const float cx = UNIT * static_cast<float>(index.x) + 1.0f;
    const float cz = UNIT * static_cast<float>(index.y) + 1.0f;
    // The order sets the side numbers: 0 low z, 1 low x, 2 high z, 3 high x. For tile (0, 0), the
    // point (1.8, 0, 1) is 0.2 from side 3.
    const glm::vec3 midpoints[4] = {{cx, 0.0f, cz - 1.0f}, {cx - 1.0f, 0.0f, cz}, {cx, 0.0f, cz + 1.0f},
                                    {cx + 1.0f, 0.0f, cz}};
    float best = 10000.0f;
    int side = 0;
    for (int d = 0; d < 4; ++d) {
        const glm::vec3 delta = point - midpoints[d];
        const float distance = std::sqrt(delta.x * delta.x + delta.z * delta.z);
        // The strict comparison keeps the lower side on a tie. A point 10000 or more from every
        // midpoint leaves side 0.
        if (distance < best) {
            best = distance;
            side = d;
        }
    }
    return side;
}

void SceneUtil::BuildSearch(int id, Int2 center, Int2& position, int& direction, bool& canPreview,
                            BuildResult& buildResult, int iteration) {
    if (const SceneVO* model = HomeModel())
        model->BuildSearch(id, center, position, direction, canPreview, buildResult, iteration);
}

void SceneUtil::BuildValidate(int64_t uuid, int id, Int2 position, int direction, bool& canPreview,
                              BuildResult& buildResult) {
    // Set first, so the caller gets defined answers even when there is no home model to ask.
    canPreview = false;
    buildResult = BuildResult::Unknow;
    if (const SceneVO* model = HomeModel())
        model->BuildValidate(uuid, id, position, direction, canPreview, buildResult);
}

std::shared_ptr<Structure> SceneUtil::FindStructure(const engine::GameObject* pickedObject) {
    HomeScene* home = nullptr;
    if (!pickedObject || !HomeModel(&home)) return nullptr;
    // A picked object without a parent is located by its own position.
    const engine::Transform* parent = pickedObject->transform().parent();
    const glm::vec3 under = parent ? parent->position() : pickedObject->transform().position();
    return home->FindStructure(GetIndex(under), *pickedObject);
}

int SceneUtil::GetSturctureCount(int id) {
    const BaseScene* scene = SceneManager::Instance().scene();
    return scene && scene->data() ? scene->data()->GetStructureCount(id, 0) : 0;
}

bool SceneUtil::CurrentCanVisit() {
    const BaseScene* scene = SceneManager::Instance().scene();
    return !scene || scene->type() == SceneType::HomeSelf;
}

bool SceneUtil::CurrentIsSelf() {
    return CurrentIs(SceneType::HomeSelf);
}

bool SceneUtil::CurrentIsFriend() {
    return CurrentIs(SceneType::HomeFriend);
}
