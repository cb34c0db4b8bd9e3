#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/FriendInfo.h"

namespace SDK {

struct CursorsInfo {
    std::string before;
    std::string after;
};

struct PagingInfo {
    std::vector<CursorsInfo> cursors;
    std::string next;
    std::string previous;
};

// A Graph friend-list reply. Only its first page is read; the paging object is left alone.
class FriendResultInfo {
public:
    std::vector<FriendInfo> data;
    std::map<std::string, int> summary;
    std::vector<PagingInfo> paging;
    // Entries of "data" that were not users (no readable id) and were left out.
    size_t dropped = 0;

    // Nothing for a text that is not JSON, an error reply, or a reply without a "data" list.
    static std::optional<FriendResultInfo> FromJson(std::string_view text);
};

}  // namespace SDK
