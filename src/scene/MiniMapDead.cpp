#include "scene/MiniMapDead.h"

#include "engine/GameObject.h"

void MiniMapDead::RegisterMsg() {
    MiniMapGeneral::RegisterMsg();
    RegisterRefresh();
}

void MiniMapDead::RefreshIcon(const Args& args) {
    int life = 0;
    if (!IsRefreshForMe(args) || !ReadLife(args, life)) return;
    gameObject().SetActive(life == 1);
}
