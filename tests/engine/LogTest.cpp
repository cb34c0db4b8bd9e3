/*
 * Checks that nested log captures keep separate entries: messages go to the innermost one alive,
 * and the outer one carries on when it ends.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"

TEST(Log, CaptureRecordsLevelsAndNests) {
    engine::Log::Capture outer;
    engine::Log::Info("a");
    {
        engine::Log::Capture inner;
        engine::Log::Error("b");
        EXPECT_TRUE(inner.Contains(engine::LogLevel::Error, "b"));
        EXPECT_FALSE(inner.Contains("a"));
    }
    engine::Log::Warning("c");
    // The two are "a" and "c"; "b" stayed with the inner capture.
    EXPECT_EQ(outer.entries().size(), 2u);
    EXPECT_TRUE(outer.Contains(engine::LogLevel::Warning, "c"));
    EXPECT_FALSE(outer.Contains("b"));
}
