#pragma once

// What a field's hud on the world map shows.
enum class WorldHubState : int {
    WORLDHUBHIDE = 0,
    WORLDHUBSHOWWALK = 1,
    WORLDHUBSHOWRUN = 2,
    WORLDHUBSHOWLEFTTIME = 3,
    WORLDHUBARRIVED = 4,
};
