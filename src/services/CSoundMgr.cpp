// The game's sound files and the calls that play them.
#include "services/CSoundMgr.h"

#include "engine/platform/AudioEngine.h"

namespace {
// Passes sound requests straight on to the shared audio engine. The named effects all go through
// playEffect(), which gives them the same loop, pitch, pan and gain, so changing a constant here
// changes every one of them.
constexpr bool kEffectLoops = false;
constexpr float kEffectPitch = 1.0f;
constexpr float kEffectPan = 0.0f;
constexpr float kEffectGain = 1.0f;
}  // namespace

void CSoundMgr::playEffect(const char* file) {
    lge::AudioEngine::getInstance().playEffect(file, kEffectLoops, kEffectPitch, kEffectPan,
                                               kEffectGain);
}

void CSoundMgr::PlayBgm() {
    lge::AudioEngine::getInstance().playBackgroundMusic(kMusic, true);
}
void CSoundMgr::StopBgm() {
    lge::AudioEngine::getInstance().stopBackgroundMusic();
}

void CSoundMgr::AllStop() {
    // The engine stops music and effects separately, so silence takes both calls.
    lge::AudioEngine::getInstance().stopBackgroundMusic();
    lge::AudioEngine::getInstance().stopAllEffects();
}

// Touches the music only; effects that are already sounding are not paused.
void CSoundMgr::SetSoundFullAD(bool resume) {
    if (resume) {
        lge::AudioEngine::getInstance().resumeBackgroundMusic();
    } else {
        lge::AudioEngine::getInstance().pauseBackgroundMusic();
    }
}

void CSoundMgr::PlayEffect_popup() {
    playEffect(kPopup);
}
void CSoundMgr::PlayEffect_keyboard() {
    playEffect(kKeyboard);
}
void CSoundMgr::PlayEffect_select() {
    playEffect(kSelect);
}
void CSoundMgr::PlayEffect_clear() {
    playEffect(kClear);
}
void CSoundMgr::PlayEffect_wrong() {
    playEffect(kWrong);
}
void CSoundMgr::PlayEffect_hint() {
    playEffect(kHint);
}
void CSoundMgr::PlayEffect_shop() {
    playEffect(kShop);
}
void CSoundMgr::PlayEffect_daily() {
    playEffect(kDaily);
}

void CSoundMgr::unloadPlaySceneEffects() {
    // The list is kept by hand: a new effect of the play scene has to be added here to be unloaded
    // with the others.
    for (const char* file : {kPopup, kKeyboard, kSelect, kClear, kWrong, kHint, kShop})
        lge::AudioEngine::getInstance().unloadEffect(file);
}
