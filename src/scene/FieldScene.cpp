/*
 * Opens the play screen after the base has generated and closes it before the base is destroyed.
 */
#include "scene/FieldScene.h"

void FieldScene::OnGenerated() {
    BaseScene::OnGenerated();
    ShowPlayScreen(type());
}

void FieldScene::Destroy() {
    ClosePlayScreen();
    BaseScene::Destroy();
}
