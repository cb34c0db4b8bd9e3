/*
 * Checks the engine's saved preferences, injected input, clock and opened URLs on top of the
 * engine fixture. Input and time change only when a frame is stepped, so these tests inject or set
 * first, step, and then read. Preferences live in memory until Save, and Reload stands in for a
 * restart of the app.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "support/EngineTest.h"

using namespace engine;

class DeviceTest : public testing_support::EngineTest {};

TEST_F(DeviceTest, PreferencesSurviveAReloadOnlyAfterSave) {
    PlayerPrefs::SetInt("guid", 42);
    PlayerPrefs::SetFloat("volume", 0.5f);
    PlayerPrefs::SetString("name", "ash");
    // Reload throws away the values in memory and reads the file, where nothing has been saved
    // yet.
    PlayerPrefs::Reload();  // the app dies before Save
    EXPECT_FALSE(PlayerPrefs::HasKey("guid"));

    PlayerPrefs::SetInt("guid", 42);
    PlayerPrefs::SetFloat("volume", 0.5f);
    PlayerPrefs::SetString("name", "ash");
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("guid"), 42);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volume"), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "ash");
    EXPECT_EQ(PlayerPrefs::GetInt("name", 7), 7) << "a value of another type reads as the default";
    PlayerPrefs::DeleteKey("guid");
    EXPECT_FALSE(PlayerPrefs::HasKey("guid"));
}

TEST_F(DeviceTest, CorruptPreferenceFileIsIgnored) {
    // The stream is a temporary that closes at the end of the statement, so the broken text is in
    // the file before Reload reads it.
    std::ofstream(PlayerPrefs::FilePath()) << "{not json";
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetString("x", "d"), "d");
    PlayerPrefs::SetString("x", "y");
    // A broken file must not block later writing, or the player could never save again.
    EXPECT_TRUE(PlayerPrefs::Save());
}

TEST_F(DeviceTest, KeyDownHoldsForExactlyOneFrame) {
    Input::InjectKeyDown(KeyCode::Escape);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape)) << "injected input applies on the next frame";
    Runtime::Step(0.016f);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    Runtime::Step(0.016f);
    // The key is still held: GetKeyDown reports only the frame of the press, while GetKey stays
    // true until the release is applied.
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    Input::InjectKeyUp(KeyCode::Escape);
    Input::InjectPointerDown({5, 6});
    // The release and the pointer press were injected together, and one step applies both.
    Runtime::Step(0.016f);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(5, 6));
}

TEST_F(DeviceTest, TimeAdvancesScaledAndPinnedUtcMovesWithFrames) {
    Time::SetUtcNow(Time::Clock::time_point{std::chrono::seconds(1000)});
    Time::setTimeScale(0.5f);
    Frames(4, 0.25f);
    // Four frames of 0.25 s make 1.0 s unscaled, and half of that at a time scale of 0.5.
    EXPECT_FLOAT_EQ(Time::time(), 0.5f);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 1.0f);
    EXPECT_EQ(Time::frameCount(), 4);
    // The pinned clock follows unscaled time: 1000 s plus 1 s gives 1001000 ms.
    EXPECT_EQ(Time::UtcMilliseconds(), 1001000);
    Application::SetPlatform(RuntimePlatform::Android);
    Application::OpenURL("https://example.invalid/store");
    EXPECT_EQ(Application::openedUrls().size(), 1u);
}
