/*
 * Opens the main screen after base generation and closes it before base teardown.
 */
#include "scene/FriendScene.h"

void FriendScene::OnGenerated() {
    BaseScene::OnGenerated();
    ShowPlayScreen(type());
}

void FriendScene::Destroy() {
    ClosePlayScreen();
    BaseScene::Destroy();
}
