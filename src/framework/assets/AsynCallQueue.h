#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>

#include "framework/assets/AsynCallItem.h"

// Cache hits waiting for the next frame: an asynchronous request never answers inside the call.
class AsynCallQueue {
public:
    void AddAsynCall(const std::string& path, std::shared_ptr<AssetInfo> source,
                     AsynCallItem::Callback callback);
    // Answers every waiting item, also those added while it runs.
    void CheckAsynCall();
    void RemoveAsynCall(const std::shared_ptr<AsynCallItem>& item);
    std::size_t Count() const { return mItems.size(); }
    void Clear();

private:
    std::deque<std::shared_ptr<AsynCallItem>> mItems;
    std::map<std::string, std::shared_ptr<AsynCallItem>> mItemMap;
};
