/*
 * Numbers the requests that callers pass through SDKManager::Forward and that FBSdk::call switches
 * on.
 */
#pragma once

namespace SDK {

// The request kinds of ISDKInterface::call.
enum class FunctionTypes {
    functionType_getSelfInfo = 0,
    functionType_getFriendsInfoList = 1,
    functionType_inviteFriends = 2,
    functionType_shareLink = 3,
    // FBSdk::call returns for this kind without running the callback.
    functionType_shareVideo = 4,
    functionType_toLiveVideo = 5,
    functionType_sendAppRequest = 6,
    functionType_getFrdLiveVideo = 7,
    functionType_getVideoId = 8,
    functionType_getLiveVideo = 9,
    functionType_updateLiveVideo = 10,
};

}  // namespace SDK
