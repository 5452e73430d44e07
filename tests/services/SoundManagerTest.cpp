// The sound manager's effects and music, through the recording backend.
#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/AudioEngine.h"
#include "engine/platform/RecordingAudioBackend.h"
#include "services/CSoundMgr.h"
#include "tests/support/SceneHarness.h"

namespace {

// Calls the sound manager and checks what reaches the audio engine's backend, which here records
// calls. SetUp gives the engine singleton a new recorder for each test, so no calls carry over
// from one test to the next. The tests then read either the list of recorded calls or the music
// state the recorder keeps.
class SoundManager : public ::testing::Test {
  protected:
    void SetUp() override {
        backend = std::make_shared<lge::RecordingAudioBackend>();
        lge::AudioEngine::getInstance().setBackend(backend);
    }
    lgtest::SceneHarness harness;
    std::shared_ptr<lge::RecordingAudioBackend> backend;
    CSoundMgr* sound = CSoundMgr::getInstance();
};

TEST_F(SoundManager, EachEffectPlaysItsOwnFileOnceWithoutLooping) {
    struct Case {
        // A plain function pointer is enough because the lambdas in the table capture nothing; the
        // manager is passed in as an argument.
        void (*play)(CSoundMgr&);
        const char* file;
    };
    const Case cases[] = {
        {[](CSoundMgr& s) { s.PlayEffect_popup(); }, "sound/snd_02.wav"},
        {[](CSoundMgr& s) { s.PlayEffect_keyboard(); }, "sound/snd_03.wav"},
        {[](CSoundMgr& s) { s.PlayEffect_select(); }, "sound/snd_04.wav"},
        {[](CSoundMgr& s) { s.PlayEffect_clear(); }, "sound/snd_05.wav"},
        {[](CSoundMgr& s) { s.PlayEffect_wrong(); }, "sound/snd_06.wav"},
        {[](CSoundMgr& s) { s.PlayEffect_hint(); }, "sound/snd_07.wav"},
        {[](CSoundMgr& s) { s.PlayEffect_shop(); }, "sound/snd_08.wav"},
        {[](CSoundMgr& s) { s.PlayEffect_daily(); }, "sound/snd_09.wav"},
    };
    for (const Case& c : cases) {
        // Clearing between cases makes the count of exactly one meaningful: it catches an effect
        // that plays twice as well as one that stays silent.
        backend->clear();
        c.play(*sound);
        const auto calls = backend->calls();
        // Fatal, because the checks below index calls[0].
        ASSERT_EQ(calls.size(), 1u) << c.file;
        EXPECT_EQ(calls[0].operation, "playEffect");
        EXPECT_EQ(calls[0].path, c.file);
        EXPECT_FALSE(calls[0].loop);
    }
}

TEST_F(SoundManager, MusicLoopsRestartsAndPausesAroundFullScreenAds) {
    sound->PlayBgm();
    EXPECT_EQ(backend->currentMusic(), "sound/snd_01.wav");
    EXPECT_TRUE(backend->isMusicPlaying());

    // The argument says whether sound is wanted: false pauses the music for the ad and true
    // resumes it.
    sound->SetSoundFullAD(false);
    EXPECT_TRUE(backend->isMusicPaused());
    sound->SetSoundFullAD(true);
    EXPECT_TRUE(backend->isMusicPlaying());

    sound->StopBgm();
    EXPECT_FALSE(backend->isMusicPlaying());
    // After a stop the music has to start afresh, so the last recorded call must be a looping
    // playMusic and not a resume.
    sound->PlayBgm();
    ASSERT_FALSE(backend->calls().empty());
    EXPECT_EQ(backend->calls().back().operation, "playMusic");
    EXPECT_TRUE(backend->calls().back().loop);
}

// No effect is played first, so the unloading must not depend on what was used. Only unloadEffect
// calls are collected, and the vectors are compared in order: snd_02 to snd_08 must each appear
// once, in that sequence. An unload of the music, snd_01, or the daily sound, snd_09, would fail
// the test.
TEST_F(SoundManager, LeavingThePlaySceneUnloadsAllButTheMusicAndTheDailySound) {
    CSoundMgr::unloadPlaySceneEffects();
    std::vector<std::string> unloaded;
    for (const auto& call : backend->calls())
        if (call.operation == "unloadEffect") unloaded.push_back(call.path);
    EXPECT_EQ(unloaded,
              (std::vector<std::string>{"sound/snd_02.wav", "sound/snd_03.wav", "sound/snd_04.wav",
                                        "sound/snd_05.wav", "sound/snd_06.wav", "sound/snd_07.wav",
                                        "sound/snd_08.wav"}));
}

}  // namespace
