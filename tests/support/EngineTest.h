#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/Application.h"
#include "engine/Runtime.h"
#include "framework/Executor.h"
#include "support/InlineExecutor.h"
#include "support/TempFolder.h"

namespace testing_support {

// A clean engine per test: no objects, routines or callbacks, time at zero, a private persistent folder, and
// the client's off-thread work run inline.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Application::SetPersistentDataPath(dir_.path());
        Executor::Use(std::make_shared<InlineExecutor>());
    }
    void TearDown() override {
        engine::Runtime::Reset();
        Executor::Use(nullptr);
    }

    // Steps `frames` frames of `dt` seconds each.
    static void Frames(int frames, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) engine::Runtime::Step(dt);
    }
    const std::filesystem::path& tempPath() const { return dir_.path(); }

private:
    TempFolder dir_;
};

}  // namespace testing_support
