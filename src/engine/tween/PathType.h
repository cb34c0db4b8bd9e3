#pragma once

namespace engine {

// How a path tween joins its way points: straight lines between them.
enum class PathType { Linear = 0 };

}  // namespace engine
