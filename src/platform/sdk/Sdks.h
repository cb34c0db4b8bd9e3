#pragma once

#include <memory>

#include "platform/sdk/Attribution.h"
#include "platform/sdk/CustomerSupport.h"
#include "platform/sdk/PlayServices.h"
#include "platform/sdk/PushMessaging.h"
#include "platform/sdk/SocialNetwork.h"

namespace platform {

// The SDK bindings of this build. A Linux build has the offline ones; a build with the vendor SDKs (or a
// test) installs its own before the game starts. Slots left empty fall back to the offline binding.
struct Sdks {
    std::shared_ptr<SocialNetwork> social;
    std::shared_ptr<PushMessaging> push;
    std::shared_ptr<PlayServices> playServices;
    std::shared_ptr<Attribution> attribution;
    std::shared_ptr<CustomerSupport> support;

    static const Sdks& Current();
    static void Install(Sdks sdks);
};

}  // namespace platform
