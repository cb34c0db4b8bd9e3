/*
 * Joins the refresh broadcast and answers to life value 1.
 */
#include "scene/MiniMapDead.h"

void MiniMapDead::RegisterMsg() {
    MiniMapGeneral::RegisterMsg();
    RegisterRefresh();
}

void MiniMapDead::RefreshIcon(const Args& args) {
    ShowForLife(args, 1);
}
