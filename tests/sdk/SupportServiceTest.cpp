/*
 * Checks that SupportService initialises its adapter on Android only, and that Fetch hands out one
 * shared service until Reset drops it.
 */
#include <gtest/gtest.h>

#include "engine/Application.h"
#include "sdk/SupportService.h"
#include "support/EngineTest.h"

namespace {
class SupportServiceTest : public testing_support::EngineTest {
protected:
    void TearDown() override {
        // The shared service outlives a test, so it is dropped here; otherwise the next Fetch
        // would return it with its recorded calls.
        SupportService::Reset();
        EngineTest::TearDown();
    }
};
}  // namespace

TEST_F(SupportServiceTest, InitialisesTheSdkOnAndroidOnly) {
    auto linuxAdapter = std::make_shared<platform::OfflineCustomerSupport>();
    SupportService onLinux(linuxAdapter);
    EXPECT_FALSE(onLinux.initialised());
    EXPECT_TRUE(linuxAdapter->calls().empty());

    // Switched after the first service was built, since the constructor decides by the platform
    // current at that time.
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    auto androidAdapter = std::make_shared<platform::OfflineCustomerSupport>();
    SupportService onAndroid(androidAdapter);
    EXPECT_TRUE(onAndroid.initialised());
    ASSERT_EQ(androidAdapter->calls().size(), 1u);
    EXPECT_EQ(androidAdapter->calls()[0], "Init 1");
}

TEST_F(SupportServiceTest, FetchMakesOneServiceForTheRun) {
    auto first = SupportService::Fetch();
    EXPECT_EQ(SupportService::Fetch(), first);
    first->SetUserId("42");
    auto& offline = static_cast<platform::OfflineCustomerSupport&>(first->adapter());
    EXPECT_EQ(offline.calls().back(), "SetUserId 42");
}
