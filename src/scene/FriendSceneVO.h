#pragma once

#include <cstdint>

#include "scene/SceneVO.h"

// The content record of a friend's home, with the production helps left on both sides. The signal tower
// starts nothing here.
class FriendSceneVO : public SceneVO {
public:
    FriendSceneVO(SceneProto proto, int helpCount, int friendHelpCount, int64_t friendUuid)
        : SceneVO(std::move(proto)),
          helpCount(helpCount),
          friendHelpCount(friendHelpCount),
          friendUuid(friendUuid) {}

    void CheckStartChatService(const FurnitureVO&) override {}
    void CheckStopChatService(const FurnitureVO&) override {}

    // Helps the visiting player may still give.
    int helpCount = 0;
    // Helps the friend may still receive.
    int friendHelpCount = 0;
    int64_t friendUuid = 0;
};
