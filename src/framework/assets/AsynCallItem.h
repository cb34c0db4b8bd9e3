#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class AssetInfo;

// Callers waiting for one cached asset, answered together on the next frame.
class AsynCallItem {
public:
    using Callback = std::function<void(const std::shared_ptr<AssetInfo>&)>;

    AsynCallItem(std::string path, std::shared_ptr<AssetInfo> source)
        : path(std::move(path)), source(std::move(source)) {}

    void AddCallBack(Callback callback);
    // Calls every callback in order; one that throws is logged and the rest still run.
    void DoCall();
    void Dispose() { source.reset(); }

    std::string path;
    std::shared_ptr<AssetInfo> source;
    std::vector<Callback> mCallList;
};
