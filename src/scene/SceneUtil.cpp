#include "scene/SceneUtil.h"

#include "scene/SceneManager.h"

bool SceneUtil::CurrentIsSelf() {
    const BaseScene* scene = SceneManager::Instance().scene();
    return scene && scene->type() == SceneType::HomeSelf;
}
