// Music and effects through SDL_mixer, on the dummy audio driver and on none at all.
#include <cstdlib>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/backend/sdl/SdlAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/ReportOnce.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/TempDirAndLog.h"

namespace rendertest {
namespace {

// Drives the sound backend first with a working dummy device and then with a driver name SDL
// cannot open, and compares its answers. The fixture points the process-wide data root at the test
// sounds and clears the report-once memory, so the counts of log lines do not depend on earlier
// tests. Most cases talk to the backend directly; the last goes through the AudioEngine singleton,
// which must be given back without a backend.
class AudioBackendTest : public ::testing::Test {
  protected:
    void SetUp() override {
        useHeadlessDrivers();
        oldRoot_ = lge::FileUtils::getInstance().getDataRoot();
        lge::FileUtils::getInstance().setDataRoot(fixtureDir());
        lge::ReportOnce::reset();
    }
    void TearDown() override {
        // The test without a device leaves an unknown driver name in the process environment.
        // Restoring it here also covers a test that stopped early at a failed ASSERT.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        lge::FileUtils::getInstance().setDataRoot(oldRoot_);
    }
    std::string oldRoot_;
};

TEST_F(AudioBackendTest, MusicLoopsPausesResumesAndRestartsOnANewRequest) {
    lge::SdlAudioBackend audio;
    EXPECT_FALSE(audio.hasDevice()) << "the device opens only when sound is asked for";
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.playMusic("tone.wav", true);
    ASSERT_TRUE(audio.hasDevice());
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.pauseMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.resumeMusic();
    EXPECT_TRUE(audio.isMusicPlaying());
    // A looping track is still playing after its length (0.25 s) has passed.
    SDL_Delay(400);
    EXPECT_TRUE(audio.isMusicPlaying());
    // The check that follows comes at once, well inside the 0.25 s of the track, so even a track
    // played once still counts as playing.
    audio.playMusic("tone.wav", false);  // the same track again: from the start, once
    EXPECT_TRUE(audio.isMusicPlaying());
    EXPECT_EQ(audio.currentMusic(), "tone.wav");
    audio.stopMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.resumeMusic();  // nothing to resume
    EXPECT_FALSE(audio.isMusicPlaying());
}

TEST_F(AudioBackendTest, EffectsAreCachedPlayedAndUnloaded) {
    lge::SdlAudioBackend audio;
    lgtest::LogCapture log;
    EXPECT_TRUE(audio.playEffect(1, "tone.wav", false, 1, 0, 1));
    EXPECT_TRUE(audio.playEffect(2, "tone.wav", true, 1, -1, 0.5f));
    // Two ids played one file, so the cache holds one entry: it counts files, not playing effects.
    EXPECT_EQ(audio.cachedEffectCount(), 1u);
    EXPECT_FALSE(audio.playEffect(3, "no_such_sound.wav", false, 1, 0, 1));
    // A new id with the same missing file. It fails again, but must not add a second line to the
    // log counted at the end.
    EXPECT_FALSE(audio.playEffect(4, "no_such_sound.wav", false, 1, 0, 1));
    audio.stopEffect(2);
    audio.stopEffect(99);  // unknown ids are ignored
    audio.preloadEffect("tone.wav");
    EXPECT_EQ(audio.cachedEffectCount(), 1u);
    audio.unloadEffect("tone.wav");
    EXPECT_EQ(audio.cachedEffectCount(), 0u);
    audio.unloadEffect("tone.wav");
    audio.stopAllEffects();
    EXPECT_EQ(log.countContaining("no_such_sound.wav"), 1u) << "a missing sound is reported once";
}

TEST_F(AudioBackendTest, WithoutADeviceTheGamePlaysSilentlyAndSaysSoOnce) {
    // This has to come before the first sound is asked for, because that is when the backend opens
    // its device.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    lgtest::LogCapture log;
    {
        // The inner block destroys the backend before the log is counted, so messages from its
        // shutdown are included.
        lge::SdlAudioBackend audio;
        audio.playMusic("tone.wav", true);
        EXPECT_FALSE(audio.hasDevice());
        // The game still gets honest answers about its music.
        EXPECT_TRUE(audio.isMusicPlaying());
        audio.pauseMusic();
        EXPECT_FALSE(audio.isMusicPlaying());
        audio.resumeMusic();
        EXPECT_TRUE(audio.isMusicPlaying());
        EXPECT_TRUE(audio.playEffect(1, "tone.wav", false, 1, 0, 1));
        // Even in silence the result depends on the file: an existing sound succeeds, a missing
        // one fails.
        EXPECT_FALSE(audio.playEffect(2, "no_such_sound.wav", false, 1, 0, 1));
        audio.preloadEffect("tone.wav");
        audio.stopAllEffects();
        audio.setMusicVolume(0.5f);
        audio.setEffectsVolume(0.5f);
    }
    EXPECT_EQ(log.countContaining("no audio device"), 1u);
}

TEST_F(AudioBackendTest, TheAudioFacadeDrivesTheMixer) {
    auto backend = std::make_shared<lge::SdlAudioBackend>();
    lge::AudioEngine& engine = lge::AudioEngine::getInstance();
    engine.setBackend(backend);
    engine.playBackgroundMusic("tone.wav", true);
    EXPECT_TRUE(engine.isBackgroundMusicPlaying());
    EXPECT_TRUE(backend->hasDevice());
    EXPECT_NE(engine.playEffect("tone.wav"), lge::AudioEngine::kInvalidEffectId);
    engine.pauseBackgroundMusic();
    EXPECT_FALSE(engine.isBackgroundMusicPlaying());
    // The engine is a singleton, so a backend left in it would reach the tests that follow.
    engine.setBackend(nullptr);
    lge::AudioEngine::resetForTests();
}

}  // namespace
}  // namespace rendertest
