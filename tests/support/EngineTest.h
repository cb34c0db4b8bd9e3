#pragma once

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/Runtime.h"
#include "support/TempDir.h"

namespace testing_support {

// A clean engine per test: no objects, routines or callbacks, time at zero, and a private persistent folder.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Application::SetPersistentDataPath(dir_.path());
    }
    void TearDown() override { engine::Runtime::Reset(); }

    // Steps `frames` frames of `dt` seconds each.
    static void Frames(int frames, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) engine::Runtime::Step(dt);
    }
    const std::filesystem::path& tempPath() const { return dir_.path(); }

private:
    TempDir dir_;
};

}  // namespace testing_support
