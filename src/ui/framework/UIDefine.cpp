/*
 * Turns the window layer and command enumerations into readable names, with one switch for each.
 */
#include "ui/framework/UIDefine.h"

std::string ToString(UILayer layer) {
    switch (layer) {
        case UILayer::Hud:
            return "Hud";
        case UILayer::Main:
            return "Main";
        case UILayer::Sub:
            return "Sub";
        case UILayer::Tip:
            return "Tip";
        case UILayer::WorldView:
            return "WorldView";
        case UILayer::Loading:
            return "Loading";
    }
    // Reached only by a value that matches no case above: a layer of 9, for instance, gives "9".
    return std::to_string(static_cast<int>(layer));
}

std::string ToString(UICmd cmd) {
    switch (cmd) {
        case UICmd::Open:
            return "Open";
        case UICmd::Close:
            return "Close";
        case UICmd::Refresh:
            return "Refresh";
    }
    return std::to_string(static_cast<int>(cmd));
}
