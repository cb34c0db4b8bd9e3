#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "framework/update/UpdateStaging.h"
#include "support/EngineTest.h"
#include "support/HeldExecutor.h"

namespace {

class UpdateStagingTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Executor::Use(worker);
    }
    std::shared_ptr<testing_support::HeldExecutor> worker = std::make_shared<testing_support::HeldExecutor>();
};

// After a commit the emptied folder is removed by the worker, not on the frame; a removal that only runs
// once another update has begun leaves that update's folder alone.
TEST_F(UpdateStagingTest, TheEmptiedFolderGoesOnTheWorkerAndALateRemovalSparesAnUpdateBegunSince) {
    UpdateStaging first;
    first.Begin();
    first.DiscardEmptied();
    EXPECT_TRUE(std::filesystem::exists(UpdateStaging::Folder())) << "removed on the frame";
    worker->RunAll();
    EXPECT_FALSE(std::filesystem::exists(UpdateStaging::Folder()));

    first.Begin();
    first.DiscardEmptied();
    UpdateStaging next;
    next.Begin();
    worker->RunAll();
    EXPECT_TRUE(std::filesystem::is_directory(UpdateStaging::Folder())) << "the new update lost its folder";
}

}  // namespace
