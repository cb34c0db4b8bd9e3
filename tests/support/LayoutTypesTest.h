#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Layout.h"
#include "engine/ui/CanvasTypes.h"
#include "support/EngineTest.h"

namespace testing_support {

// A clean engine whose layouts know the canvas's component types, and layouts parsed from text.
class LayoutTypesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::ComponentRegistry::Reset();
        engine::ui::CanvasTypes::Register();
    }
    void TearDown() override {
        engine::ComponentRegistry::Reset();
        EngineTest::TearDown();
    }
    static std::shared_ptr<engine::Layout> Parse(const char* text) {
        std::string error;
        auto layout = engine::Layout::Parse("test", text, error);
        EXPECT_TRUE(layout) << error;
        return layout;
    }
};

}  // namespace testing_support
