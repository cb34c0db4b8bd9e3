#pragma once

#include <memory>

#include "platform/sdk/Sdks.h"
#include "sdk/SupportService.h"
#include "support/FakeAttribution.h"
#include "support/FakePlayServices.h"
#include "support/FakePushMessaging.h"
#include "support/FakeSocialNetwork.h"

namespace testing_support {

// Installs a scripted fake of every SDK while it lives (the customer-support SDK has nothing to script: its
// offline binding records the calls); the offline bindings come back after.
struct FakeSdks {
    std::shared_ptr<FakeSocialNetwork> social = std::make_shared<FakeSocialNetwork>();
    std::shared_ptr<FakePushMessaging> push = std::make_shared<FakePushMessaging>();
    std::shared_ptr<FakePlayServices> playServices = std::make_shared<FakePlayServices>();
    std::shared_ptr<FakeAttribution> attribution = std::make_shared<FakeAttribution>();
    std::shared_ptr<platform::OfflineCustomerSupport> support =
        std::make_shared<platform::OfflineCustomerSupport>();

    FakeSdks() {
        SupportService::Reset();
        platform::Sdks::Install({social, push, playServices, attribution, support});
    }
    ~FakeSdks() {
        push->Join();
        platform::Sdks::Install({});
        SupportService::Reset();
    }
    FakeSdks(const FakeSdks&) = delete;
    FakeSdks& operator=(const FakeSdks&) = delete;
};

}  // namespace testing_support
