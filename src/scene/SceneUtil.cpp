#include "scene/SceneUtil.h"

#include "scene/SceneManager.h"

namespace {
bool CurrentIs(SceneType type) {
    const BaseScene* scene = SceneManager::Instance().scene();
    return scene && scene->type() == type;
}
}  // namespace

bool SceneUtil::CurrentIsSelf() {
    return CurrentIs(SceneType::HomeSelf);
}

bool SceneUtil::CurrentIsFriend() {
    return CurrentIs(SceneType::HomeFriend);
}
