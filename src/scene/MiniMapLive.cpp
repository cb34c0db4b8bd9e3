#include "scene/MiniMapLive.h"

#include "engine/GameObject.h"

void MiniMapLive::RegisterMsg() {
    MiniMapGeneral::RegisterMsg();
    RegisterRefresh();
}

void MiniMapLive::RefreshIcon(const Args& args) {
    int life = 0;
    if (!IsRefreshForMe(args) || !ReadLife(args, life)) return;
    gameObject().SetActive(life == 0);
}
