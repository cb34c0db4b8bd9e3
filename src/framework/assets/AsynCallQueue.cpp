/*
 * Groups cache answers by path and hands them out in the order of first request. The deque keeps
 * that order and the map finds a path's waiting item; both must hold the same items, so an item
 * joins and leaves them together.
 */
#include "framework/assets/AsynCallQueue.h"

#include <algorithm>

void AsynCallQueue::AddAsynCall(const std::string& path, std::shared_ptr<AssetInfo> source,
                                AsynCallItem::Callback callback) {
    if (!source || !callback) return;
    // A later request for a waiting path joins its item, which keeps its first source.
    auto& item = mItemMap[path];
    if (!item) {
        item = std::make_shared<AsynCallItem>(path, std::move(source));
        mItems.push_back(item);
    }
    item->AddCallBack(std::move(callback));
}

void AsynCallQueue::CheckAsynCall() {
    while (!mItems.empty()) {
        auto item = mItems.front();
        // Out of both collections first, so a callback asking for the same asset starts a new item.
        RemoveAsynCall(item);
        item->DoCall();
        item->Dispose();
    }
}

void AsynCallQueue::RemoveAsynCall(const std::shared_ptr<AsynCallItem>& item) {
    mItems.erase(std::remove(mItems.begin(), mItems.end(), item), mItems.end());
    if (auto it = mItemMap.find(item->path); it != mItemMap.end() && it->second == item) mItemMap.erase(it);
}

void AsynCallQueue::Clear() {
    mItems.clear();
    mItemMap.clear();
}
