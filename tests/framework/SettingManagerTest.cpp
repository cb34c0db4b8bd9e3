/*
 * Checks that music and sound settings load from the stored preferences, act on the audio at once,
 * and are stored only on save. The settings object is a singleton, so the fixture drops it around
 * each test and the next Instance() call reads the preferences afresh. A change is pending until
 * Save() stores it or Clear() takes it back.
 */
#include <gtest/gtest.h>

#include "engine/PlayerPrefs.h"
#include "framework/AudioManager.h"
#include "framework/SettingManager.h"
#include "support/EngineTest.h"

namespace {
class SettingManagerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SettingManager::ClearInstance();
    }
    void TearDown() override {
        SettingManager::ClearInstance();
        EngineTest::TearDown();
    }
};
}  // namespace

TEST_F(SettingManagerTest, FirstRunWritesDefaultsAndAudioStartsOn) {
    SettingManager::Instance().Init();
    // The fallback -1 is a value the settings do not store, so a 1 here proves that the key was
    // really written.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("setting_music", -1), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("setting_sound", -1), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("setting_language", -1), 0);
    EXPECT_TRUE(AudioManager::instance().isOnMusic());
    EXPECT_TRUE(AudioManager::instance().isOnSound());
}

TEST_F(SettingManagerTest, CancelUndoesAndConfirmWritesOnlyRealChanges) {
    auto& settings = SettingManager::Instance();
    settings.setMusic(false);
    EXPECT_FALSE(AudioManager::instance().isOnMusic()) << "the player hears the change at once";
    EXPECT_TRUE(settings.isDirty());
    // Taking the change back has to reach the audio as well, since setMusic(false) had already
    // turned it off.
    settings.Clear();
    EXPECT_TRUE(settings.music());
    EXPECT_TRUE(AudioManager::instance().isOnMusic());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("setting_music"), 1);

    // Dirty is a comparison with the saved value, not a note that a setter ran, so off and on
    // again leaves nothing to save.
    settings.setMusic(false);
    settings.setMusic(true);
    EXPECT_FALSE(settings.isDirty()) << "back to the saved value is clean";

    settings.setSound(false);
    settings.Save();
    // Reads the preferences again from storage, so the checks below see what Save() stored and not
    // values held in memory.
    engine::PlayerPrefs::Reload();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("setting_sound", -1), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("setting_music", -1), 1);
}

TEST_F(SettingManagerTest, StoredValueOtherThanOneReadsAsOff) {
    // Both values are stored before the first Instance() call of this test, because that is when
    // they are read.
    engine::PlayerPrefs::SetInt("setting_music", 2);
    engine::PlayerPrefs::SetString("setting_sound", "yes");
    EXPECT_FALSE(SettingManager::Instance().music());
    EXPECT_FALSE(SettingManager::Instance().sound()) << "a value of the wrong kind reads as off";
}
