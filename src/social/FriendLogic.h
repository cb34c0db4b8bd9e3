#pragma once

// The friends service, made by the account with empty lists; it registers nothing when made. Its requests and
// replies come with the friends service itself.
class FriendLogic {
public:
    FriendLogic() = default;
};
