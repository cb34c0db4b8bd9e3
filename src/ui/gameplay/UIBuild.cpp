#include "ui/gameplay/UIBuild.h"

#include "entity/build/BuildManager.h"
#include "entity/build/BuildState.h"

void UIBuild::OnRefresh(const Args& args) {
    UIWindow::OnRefresh(args);
    if (args.size() != 2) return;
    if (States* fsm = BuildManager::Instance().fsm()) fsm->SetState(BuildState::Build, args[1]);
}
