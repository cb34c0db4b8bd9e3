#include "scene/MiniMapSpecial.h"

void MiniMapSpecial::RegisterMsg() {
    MiniMapGeneral::RegisterMsg();
    RegisterRefresh();
}

// Checks the arguments like the other kinds, and leaves the marker as it is.
void MiniMapSpecial::RefreshIcon(const Args& args) {
    IsRefreshForMe(args);
}
