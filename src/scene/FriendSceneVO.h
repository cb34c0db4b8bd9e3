#pragma once

#include <cstdint>

#include "scene/SceneVO.h"

// The content record of a friend's home, with the production helps left on both sides.
class FriendSceneVO : public SceneVO {
public:
    FriendSceneVO(int helpCount, int friendHelpCount, int64_t friendUuid)
        : helpCount(helpCount), friendHelpCount(friendHelpCount), friendUuid(friendUuid) {}

    // Helps the visiting player may still give.
    int helpCount = 0;
    // Helps the friend may still receive.
    int friendHelpCount = 0;
    int64_t friendUuid = 0;
};
