/*
 * Joins the refresh broadcast and answers to life value 0.
 */
#include "scene/MiniMapLive.h"

void MiniMapLive::RegisterMsg() {
    MiniMapGeneral::RegisterMsg();
    RegisterRefresh();
}

void MiniMapLive::RefreshIcon(const Args& args) {
    ShowForLife(args, 0);
}
