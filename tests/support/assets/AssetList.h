#pragma once

#include <functional>
#include <optional>

namespace assettest {

// Loads the asset list "verfile.conf" through the asset manager and installs it, as the start window does,
// running `frame` until it is in: how many frames that took, or nothing when it was not in after `limit`.
std::optional<int> InstallAssetList(const std::function<void()>& frame, int limit = 20);

}  // namespace assettest
