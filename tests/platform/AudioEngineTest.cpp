// The audio engine's music state and effects over the recording backend.
#include "engine/platform/AudioEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/platform/RecordingAudioBackend.h"

namespace {

using lge::AudioEngine;
using lge::RecordingAudioBackend;

// The fixture puts a RecordingAudioBackend under the AudioEngine singleton, so the tests drive the
// engine's public calls and then read back which of them reached the backend and with what values.
// The engine is shared by the whole process, so it is reset before and after each test. The last
// test leaves the engine out and checks the limit on the recorder's own list.
class AudioEngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        AudioEngine::resetForTests();
        backend_ = std::make_shared<RecordingAudioBackend>();
        audio().setBackend(backend_);
        // Installing a backend already sends it the two volumes. Without this clear, calls[0] in
        // the tests would be setMusicVolume and not the first call they make.
        backend_->clear();
    }
    void TearDown() override { AudioEngine::resetForTests(); }
    AudioEngine& audio() { return AudioEngine::getInstance(); }

    std::shared_ptr<RecordingAudioBackend> backend_;
};

TEST_F(AudioEngineTest, MusicFollowsPlayPauseResumeAndStop) {
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    audio().playBackgroundMusic("sound/snd_01.wav", true);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    audio().pauseBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    EXPECT_TRUE(backend_->isMusicPaused());
    audio().resumeBackgroundMusic();
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    audio().stopBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    // Resuming with nothing loaded does not invent a playing track.
    audio().resumeBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());

    const auto calls = backend_->calls();
    // The second resume is still passed to the backend although the engine reports nothing
    // playing, so there are five records and not four. The state queries add none.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].operation, "playMusic");
    EXPECT_EQ(calls[0].path, "sound/snd_01.wav");
    EXPECT_TRUE(calls[0].loop);
    EXPECT_EQ(calls[1].operation, "pauseMusic");
    EXPECT_EQ(calls[2].operation, "resumeMusic");
    EXPECT_EQ(calls[3].operation, "stopMusic");
    EXPECT_EQ(calls[4].operation, "resumeMusic");
}

TEST_F(AudioEngineTest, EffectsGetDistinctIdsThatStopThem) {
    const int popup = audio().playEffect("sound/snd_02.wav");
    const int key = audio().playEffect("sound/snd_03.wav");
    EXPECT_NE(popup, AudioEngine::kInvalidEffectId);
    EXPECT_NE(key, AudioEngine::kInvalidEffectId);
    EXPECT_NE(popup, key);
    EXPECT_EQ(audio().playEffect(""), AudioEngine::kInvalidEffectId);
    audio().stopEffect(key);
    audio().stopEffect(AudioEngine::kInvalidEffectId);  // ignored
    audio().preloadEffect("sound/snd_04.wav");
    audio().unloadEffect("sound/snd_02.wav");

    EXPECT_EQ(backend_->playedEffects(),
              (std::vector<std::string>{"sound/snd_02.wav", "sound/snd_03.wav"}));
    const auto calls = backend_->calls();
    // Seven engine calls leave five records: the play that got kInvalidEffectId and the stop of
    // that id go no further than the engine. That puts the stop of key at index 2, right after the
    // two plays.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_FALSE(calls[0].loop);
    EXPECT_EQ(calls[2].operation, "stopEffect");
    EXPECT_EQ(calls[2].id, key);
    EXPECT_EQ(calls[3].operation, "preloadEffect");
    EXPECT_EQ(calls[4].operation, "unloadEffect");
}

TEST_F(AudioEngineTest, VolumesAreClampedAndCarriedToANewBackend) {
    const struct {
        float requested;
        float expected;
    } cases[] = {{0.25f, 0.25f}, {-1.0f, 0.0f}, {7.0f, 1.0f}, {std::nanf(""), 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.requested);
        // Each case starts from full volume, so none depends on the one before it.
        audio().setBackgroundMusicVolume(1.0f);
        audio().setBackgroundMusicVolume(c.requested);
        EXPECT_EQ(audio().getBackgroundMusicVolume(), c.expected);
    }
    audio().setEffectsVolume(0.5f);
    auto next = std::make_shared<RecordingAudioBackend>();
    audio().setBackend(next);
    // The new backend is told both volumes at once, music first: 1.0 left by the last case of the
    // table, and 0.5 set just above.
    const auto calls = next->calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].operation, "setMusicVolume");
    EXPECT_EQ(calls[0].value, 1.0f);
    EXPECT_EQ(calls[1].operation, "setEffectsVolume");
    EXPECT_EQ(calls[1].value, 0.5f);
}

TEST(RecordingAudioBackend, KeepsOnlyTheNewestCalls) {
    RecordingAudioBackend backend;
    // Ids start at 1 and run five past the limit, so ids 1 to 5 fall off the front and 6 becomes
    // the oldest kept.
    for (size_t i = 0; i < RecordingAudioBackend::kMaxRecordedCalls + 5; ++i) {
        backend.playEffect(static_cast<int>(i + 1), "e", false, 1, 0, 1);
    }
    const auto calls = backend.calls();
    ASSERT_EQ(calls.size(), RecordingAudioBackend::kMaxRecordedCalls);
    EXPECT_EQ(calls.front().id, 6);
    EXPECT_EQ(calls.back().id, static_cast<int>(RecordingAudioBackend::kMaxRecordedCalls + 5));
}

}  // namespace
