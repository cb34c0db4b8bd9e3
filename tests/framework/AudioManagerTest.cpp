/*
 * Checks how AudioManager maps music, UI and single sounds to one audio source per channel, and
 * how plays, switches and delays act on it. A request names a clip, the clip arrives from a packed
 * bundle some frames later, and the mode requested by then decides whether it is heard. Tests
 * therefore wait with Loaded before they look at the play state. The manager, the pools and the
 * object counter are shared state; the fixture resets the pools and the counter before each test.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "framework/AudioManager.h"
#include "framework/assets/AssetManagerTestBase.h"
#include "framework/pool/PoolManager.h"

namespace {

using Type = AudioManager::AudioType;

// Clips packed as bundles in the built-in assets: one ready at once, one that takes five frames, one whose
// data never loads.
class AudioManagerTest : public AssetManagerTestBase {
protected:
    void SetUp() override {
        AssetManagerTestBase::SetUp();
        PoolManager::Reset();
        // The counter restarts so that the first channel object gets id 1, which the tests compare
        // against.
        AudioObject::audioID = 0;
        content.Add("audio/bgm.audio", R"({"length":60})")
            .Add("audio/ui_click.audio", R"({"length":0.2})")
            .Add("audio/boom.audio", R"({"length":1})")
            .Add("audio/slow.audio", R"({"length":1,"loadFrames":5})")
            .Add("audio/never.audio", R"({"length":1,"loadFrames":-1})");
        PackBuiltin();
    }
    void TearDown() override {
        PoolManager::Reset();
        AssetManagerTestBase::TearDown();
    }
    static AudioManager& audio() { return AudioManager::instance(); }
    // Null until the channel has an audio object, which the first accepted play request creates.
    static engine::AudioSource* Source(Type type) {
        AudioObject* object = audio().channel(type);
        return object ? object->source() : nullptr;
    }
    // Steps until the channel's source has the clip of the key.
    bool Loaded(Type type, const std::string& key) {
        // The source is fetched again on every step because it may not exist yet. Comparing the
        // name keeps a previous clip from passing for the new one.
        return RunUntil([&] {
                   engine::AudioSource* source = Source(type);
                   return source && source->clip() && source->clip()->name() == key;
               })
            .has_value();
    }
    // Gives 1 while the clip's pool is in use and 0 otherwise, so it is a flag and not a count. A
    // pool that is missing or of another type also gives 0.
    static int Users(const std::string& key) {
        auto pool =
            std::dynamic_pointer_cast<ResourcePool>(PoolManager::FindPool(AudioObject::AssetPath(key)));
        return pool && !pool->isUnused() ? 1 : 0;
    }
};

}  // namespace

TEST_F(AudioManagerTest, MusicSwitchedOffLoadsWithoutPlayingAndOnPlaysItLooping) {
    // Switched off before the request: the clip still loads and the channel object exists, only
    // playback is held back.
    audio().setIsOnMusic(false);
    audio().PlayMusic("bgm", 0.5f);
    ASSERT_TRUE(Loaded(Type::Music, "bgm"));
    EXPECT_FALSE(Source(Type::Music)->isPlaying());
    EXPECT_EQ(audio().channel(Type::Music)->key(), "data/audio/bgm.audio");
    EXPECT_EQ(audio().channel(Type::Music)->id(), 1);

    audio().setIsOnMusic(true);
    EXPECT_TRUE(Source(Type::Music)->isPlaying());
    EXPECT_TRUE(Source(Type::Music)->loop());
    // Switching on plays at volume 1, not at the 0.5 passed to PlayMusic.
    EXPECT_FLOAT_EQ(Source(Type::Music)->volume(), 1.0f);
    audio().setIsOnMusic(true);
    // The request made while off did not count as a play, so the two calls that switch on make 2.
    EXPECT_EQ(Source(Type::Music)->playCount(), 2) << "on while already on plays anew";
    audio().setIsOnMusic(false);
    EXPECT_FALSE(Source(Type::Music)->isPlaying());
}

TEST_F(AudioManagerTest, OneSourcePerChannelAndANewKeyReplacesTheClip) {
    audio().PlayUI("ui_click", 1.0f, false);
    ASSERT_TRUE(Loaded(Type::UI, "ui_click"));
    // The key is unchanged, so the loaded clip is played again on the same object.
    audio().PlayUI("ui_click", 1.0f, false);
    EXPECT_EQ(Source(Type::UI)->playCount(), 2) << "two clicks play the one source twice";
    EXPECT_EQ(audio().channel(Type::UI)->id(), 1) << "no second object, no reload";

    audio().PlaySingleSound("boom", 0.3f, true);
    ASSERT_TRUE(Loaded(Type::SingleSound, "boom"));
    EXPECT_NE(Source(Type::SingleSound), Source(Type::UI));
    EXPECT_FLOAT_EQ(Source(Type::SingleSound)->volume(), 0.3f);

    // The single-sound channel already holds this clip, so two channels now use the same key while
    // UI gives up its old one.
    audio().PlayUI("boom", 1.0f, false);
    ASSERT_TRUE(Loaded(Type::UI, "boom"));
    EXPECT_EQ(Users("ui_click"), 0) << "the replaced clip went back to its pool";
    EXPECT_TRUE(Source(Type::UI)->isPlaying());
}

TEST_F(AudioManagerTest, SoundSwitchStopsClicksAndSingleSoundsButNotMusic) {
    audio().PlayMusic("bgm", 1.0f);
    audio().PlayUI("ui_click", 1.0f, true);
    audio().PlaySingleSound("boom", 1.0f, true);
    ASSERT_TRUE(Loaded(Type::Music, "bgm") && Loaded(Type::UI, "ui_click") &&
                Loaded(Type::SingleSound, "boom"));
    // This switch covers the UI and single-sound channels; music has a switch of its own.
    audio().setIsOnSound(false);
    EXPECT_FALSE(Source(Type::UI)->isPlaying());
    EXPECT_FALSE(Source(Type::SingleSound)->isPlaying());
    EXPECT_TRUE(Source(Type::Music)->isPlaying());
    // The clip is already loaded, so the silence comes from the switch and not from a pending
    // load.
    audio().PlayUI("ui_click", 1.0f, false);
    EXPECT_FALSE(Source(Type::UI)->isPlaying()) << "off gates new plays";
    audio().setIsOnSound(true);
    // Unlike the music switch, which starts the loaded clip when turned on.
    EXPECT_FALSE(Source(Type::UI)->isPlaying()) << "on resumes nothing";
}

TEST_F(AudioManagerTest, RequestsWithoutAChannelOrPathDoNothing) {
    engine::Log::Capture log;
    // The overloads without a path act on whatever the channel already holds. With no object
    // there, they create none.
    audio().PlayMusic(1.0f);
    audio().PauseUI();
    audio().StopSingleSound();
    audio().PlayUIDelayed(1.0f, 1.0f, false);
    EXPECT_EQ(audio().channel(Type::Music), nullptr);
    EXPECT_EQ(audio().channel(Type::UI), nullptr);
    // An empty path is refused before a channel object is made, so the channel stays null below.
    audio().PlayUI("", 1.0f, false);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "play audio failed, path can't be null or empty."));
    EXPECT_EQ(audio().channel(Type::UI), nullptr);

    audio().PlayUIDelayed("ui_click", -3.0f, 1.0f, false);
    ASSERT_TRUE(Loaded(Type::UI, "ui_click"));
    EXPECT_TRUE(Source(Type::UI)->isPlaying()) << "a negative delay counts as none";
}

TEST_F(AudioManagerTest, APlayWaitsForItsClipAndAClipThatNeverLoadsStaysSilent) {
    audio().PlayMusic("slow", 1.0f);
    // Three frames are fewer than the five this clip needs, so the source exists but has no clip
    // yet.
    Frames(3);
    EXPECT_EQ(Source(Type::Music)->clip(), nullptr);
    ASSERT_TRUE(Loaded(Type::Music, "slow"));
    EXPECT_TRUE(Source(Type::Music)->isPlaying()) << "the request made while loading applied";

    audio().PlaySingleSound("never", 1.0f, false);
    Frames(100);
    EXPECT_EQ(Source(Type::SingleSound)->clip(), nullptr);
    // The requested mode is kept although nothing can be heard, because it is applied when a clip
    // arrives.
    EXPECT_EQ(audio().channel(Type::SingleSound)->mode(), AudioObject::AudioObjectMode::Play);
    // A new key takes over from the load that never ends, so the channel is not blocked by it.
    audio().PlaySingleSound("boom", 1.0f, false);
    ASSERT_TRUE(Loaded(Type::SingleSound, "boom"));
    EXPECT_TRUE(Source(Type::SingleSound)->isPlaying());
    EXPECT_EQ(Users("never"), 0);
}

TEST_F(AudioManagerTest, ADeliveryForASupersededKeyGoesBackToItsPool) {
    audio().PlayUI("ui_click", 1.0f, false);
    audio().PlayUI("boom", 1.0f, false);  // before the first clip arrived
    ASSERT_TRUE(Loaded(Type::UI, "boom"));
    // The extra frames leave time for a late ui_click delivery, which must neither replace boom
    // nor stay in use.
    Frames(10);
    EXPECT_EQ(Users("ui_click"), 0);
    EXPECT_EQ(Users("boom"), 1);
    EXPECT_EQ(Source(Type::UI)->clip()->name(), "boom");
}

TEST_F(AudioManagerTest, PauseAndVolumeReachTheListenerOnTheNextFrame) {
    audio().setPause(true);
    audio().setVolume(0.25f);
    // The setter only records a request; the value read back changes once a frame has passed it to
    // the listener.
    EXPECT_FALSE(audio().pause());
    Frames(1);
    EXPECT_TRUE(engine::AudioListener::pause());
    EXPECT_FLOAT_EQ(audio().volume(), 0.25f);
    // Changing the listener directly does not last, as the manager applies its own request again
    // on the next frame.
    engine::AudioListener::setPause(false);
    Frames(1);
    EXPECT_TRUE(audio().pause()) << "the request holds";
}
