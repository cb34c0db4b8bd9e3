#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/CanvasTypes.h"
#include "support/CanvasTest.h"
#include "ui/framework/UIControlTypes.h"

namespace testing_support {

// The canvas fixture with layouts that know the canvas's and the game's own controls.
class ControlsCanvasTest : public CanvasTest {
protected:
    void SetUp() override {
        CanvasTest::SetUp();
        engine::ComponentRegistry::Reset();
        engine::ui::CanvasTypes::Register();
        UIControlTypes::Register();
    }
    void TearDown() override {
        engine::ComponentRegistry::Reset();
        CanvasTest::TearDown();
    }
};

}  // namespace testing_support
