// Social-network replies: a profile, a friend list, and the stored login record read back.
#include <cstddef>
#include <cstdint>

#include "FuzzInput.h"
#include "sdk/FriendInfo.h"
#include "sdk/FriendResultInfo.h"
#include "sdk/LoggerRoleInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto text = fuzzing::Text(data, size);
    (void)SDK::FriendInfo::FromJson(text);
    if (const auto friends = SDK::FriendResultInfo::FromJson(text))
        for (const SDK::FriendInfo& info : friends->data) (void)info.picture.count("data");
    if (const auto record = SDK::LoggerRoleInfo::FromJson(text))
        (void)SDK::LoggerRoleInfo::FromJson(record->ToJson());
    return 0;
}
