/*
 * Checks how audio clips decode and load, and how audio sources play them, by stepping simulated
 * frames. Clips come either from a JSON descriptor through AudioClip::Decode or straight from the
 * fixture's Clip helper, and each source sits on an object of its own. Loading counts frames while
 * playback counts seconds, so an expectation depends on the number and length of the frames
 * stepped before it.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "support/EngineTest.h"

namespace {

class AudioSourceTest : public testing_support::EngineTest {
protected:
    engine::AudioSource& Source() {
        return engine::GameObject::Create("speaker").AddComponent<engine::AudioSource>();
    }
    static std::shared_ptr<engine::AudioClip> Clip(float length, int loadFrames = 0) {
        return std::make_shared<engine::AudioClip>("clip", length, loadFrames, false);
    }
};

}  // namespace

TEST_F(AudioSourceTest, DescriptorsAreCheckedAndGiveTheLoadState) {
    struct Case {
        const char* text;
        bool ok;
        engine::AudioDataLoadState stateAtOnce;
    };
    using State = engine::AudioDataLoadState;
    for (const Case c :
         {Case{R"({"length":2.5})", true, State::Loaded}, Case{R"({"loadFrames":3})", true, State::Loading},
          Case{R"({"loadFrames":-1})", true, State::Loading}, Case{R"({"failed":true})", true, State::Failed},
          Case{"[1]", false, State::Failed}, Case{"not json", false, State::Failed},
          Case{R"({"length":"long"})", false, State::Failed}, Case{R"({"length":-1})", false, State::Failed},
          Case{R"({"loadFrames":-2})", false, State::Failed},
          Case{R"({"failed":1})", false, State::Failed}}) {
        SCOPED_TRACE(c.text);
        std::string error;
        const auto clip = engine::AudioClip::Decode("a", c.text, error);
        // The decoder's message is printed only if the outcome is unexpected. For a refused
        // descriptor the clip is null, so the state in its row is never compared.
        ASSERT_EQ(clip != nullptr, c.ok) << error;
        if (clip) {
            EXPECT_EQ(clip->loadState(), c.stateAtOnce);
        }
    }
    std::string error;
    // Two frames leave a count of 3 unfinished and the third completes it. A count of -1 stays
    // loading however many frames pass, while the table above refuses -2.
    const auto slow = engine::AudioClip::Decode("slow", R"({"loadFrames":3})", error);
    const auto never = engine::AudioClip::Decode("never", R"({"loadFrames":-1})", error);
    Frames(2);
    EXPECT_EQ(slow->loadState(), engine::AudioDataLoadState::Loading);
    Frames(1);
    EXPECT_EQ(slow->loadState(), engine::AudioDataLoadState::Loaded);
    Frames(1000);
    EXPECT_EQ(never->loadState(), engine::AudioDataLoadState::Loading);
}

TEST_F(AudioSourceTest, PlaysToTheEndOrLoopsAndWaitsOutItsDelay) {
    engine::AudioSource& once = Source();
    engine::AudioSource& looping = Source();
    engine::AudioSource& delayed = Source();
    once.setClip(Clip(1.0f));
    looping.setClip(Clip(1.0f));
    looping.setLoop(true);
    delayed.setClip(Clip(1.0f));
    Frames(1);
    EXPECT_FALSE(once.isPlaying()) << "no play on awake";

    once.Play();
    looping.Play();
    delayed.PlayDelayed(0.5f);
    EXPECT_FALSE(delayed.isPlaying());
    // The first two frames use up the 0.5 s delay and the third plays 0.25 s of the clip.
    Frames(3, 0.25f);
    EXPECT_TRUE(delayed.isPlaying());
    EXPECT_FLOAT_EQ(delayed.time(), 0.25f);
    // Now 1.25 s have passed: the one-second clip has ended, and the looping one has wrapped round
    // to 0.25 s.
    Frames(2, 0.25f);
    EXPECT_FALSE(once.isPlaying()) << "ended after its length";
    EXPECT_TRUE(looping.isPlaying());
    EXPECT_FLOAT_EQ(looping.time(), 0.25f);

    engine::AudioListener::setPause(true);
    Frames(4, 0.25f);
    EXPECT_FLOAT_EQ(looping.time(), 0.25f) << "the global pause holds every source";
    engine::AudioListener::setPause(false);
    looping.Pause();
    EXPECT_FALSE(looping.isPlaying());
    looping.UnPause();
    EXPECT_TRUE(looping.isPlaying());
    looping.Stop();
    EXPECT_FALSE(looping.isPlaying());
    // Neither wrapping round nor UnPause counts as another play.
    EXPECT_EQ(looping.playCount(), 1);

    engine::AudioSource& empty = Source();
    empty.Play();
    EXPECT_FALSE(empty.isPlaying()) << "nothing to play without a clip";
    EXPECT_EQ(empty.playCount(), 0);
}
