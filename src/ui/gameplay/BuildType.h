#pragma once

// The button sets of the build hud over the structure build mode holds.
enum class BuildType { Build = 0, BuildWithRotate = 1, Modify = 2, Upgrade = 3 };
