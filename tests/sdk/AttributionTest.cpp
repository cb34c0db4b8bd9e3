/*
 * Tests event tracking and conversion data against a fake attribution SDK, whose calls() lists
 * what was sent and whose Deliver() hands data to a named receiver. The marks of tracked events
 * live in PlayerPrefs, while the manager keeps the last usable data in memory.
 */
#include <gtest/gtest.h>

#include "engine/PlayerPrefs.h"
#include "sdk/AppsflyerManager.h"
#include "sdk/AppsflyerTrackers.h"
#include "support/EngineTest.h"
#include "support/FakeSdks.h"

namespace {

class AttributionTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::PlayerPrefs::Reload();
        sdks = std::make_unique<testing_support::FakeSdks>();
    }
    void TearDown() override {
        // The reverse of SetUp: the fakes go before the engine that was set up ahead of them.
        sdks.reset();
        EngineTest::TearDown();
    }
    std::unique_ptr<testing_support::FakeSdks> sdks;
};

TEST_F(AttributionTest, AnEventIsTrackedOncePerInstallation) {
    AppsflyerTrackers::TrackOnce(AppsflyerTrackers::REGISTRATION);
    AppsflyerTrackers::TrackOnce(AppsflyerTrackers::REGISTRATION);
    // The mark belongs to one event, as in appsflyerTrack_registration, so a tracked registration
    // does not hold back a purchase.
    AppsflyerTrackers::TrackOnce(AppsflyerTrackers::PURCHASE);
    EXPECT_EQ(sdks->attribution->calls(),
              (std::vector<std::string>{"TrackRichEvent registration", "TrackRichEvent purchase"}));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("appsflyerTrack_registration"), 1);
    // Kept on disk: a later run of the app tracks nothing again.
    engine::PlayerPrefs::Reload();
    AppsflyerTrackers::TrackOnce(AppsflyerTrackers::REGISTRATION);
    EXPECT_EQ(sdks->attribution->calls().size(), 2u);
}

TEST_F(AttributionTest, ConversionDataThatIsNotJsonKeepsTheLastOne) {
    sdks->attribution->conversionData = R"({"af_status":"Organic","is_first_launch":true})";
    auto manager = std::make_shared<AppsflyerManager>();
    int raised = 0;
    manager->OnRecieveConversionData = [&](const nlohmann::json&) { ++raised; };
    manager->Init();
    // Init does not hand over the data itself; it arrives with the next frame.
    EXPECT_FALSE(manager->LastConverstionData);
    Frames(1);
    ASSERT_TRUE(manager->LastConverstionData);
    EXPECT_EQ((*manager->LastConverstionData)["af_status"], "Organic");
    EXPECT_EQ(raised, 1);

    // The text null is valid JSON, yet it too must neither replace the last data nor raise the
    // callback.
    for (const char* bad : {"", "not json", "null", "{\"af_status\":"}) {
        sdks->attribution->Deliver(AppsflyerManager::kReceiverName, bad);
        Frames(1);
    }
    EXPECT_EQ((*manager->LastConverstionData)["af_status"], "Organic");
    EXPECT_EQ(raised, 1);

    // Data that comes after the manager is gone reaches nobody.
    manager.reset();
    sdks->attribution->Deliver(AppsflyerManager::kReceiverName, "{}");
    // No expectation follows: the frame only has to pass without a call into the destroyed
    // manager.
    Frames(1);
}

}  // namespace
