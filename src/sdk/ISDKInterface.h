#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/Arg.h"
#include "sdk/FunctionTypes.h"

namespace SDK {

// The social-network adapter as the SDK manager drives it.
class ISDKInterface {
public:
    using Callback = std::function<void(const Arg& result)>;
    // (success, result code, user id)
    using LoginCallback = std::function<void(bool, int, const std::string&)>;

    virtual ~ISDKInterface() = default;

    virtual const std::string& loggenId() const = 0;
    virtual void setLoggenId(std::string id) = 0;
    virtual void initSdk(std::function<void()> done) = 0;
    virtual void call(FunctionTypes type, Callback callback, const Arg& additionalParams) = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual bool IsInit() const = 0;
    virtual void SwitchAccount() = 0;
    // No permissions: the game's default read permissions.
    virtual void login(const std::optional<std::vector<std::string>>& permissions,
                       LoginCallback callback) = 0;
    virtual std::string getPlatform() const = 0;
    virtual int getPlatformInt() const = 0;
    virtual std::string getSocialPlatform() const = 0;
    virtual void logout() = 0;
};

}  // namespace SDK
