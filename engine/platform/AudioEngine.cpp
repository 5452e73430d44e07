// The audio engine: background music and effects handed to the installed backend.
#include "engine/platform/AudioEngine.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/platform/RecordingAudioBackend.h"

namespace lge {

namespace {
// Writes `out` only when it returns true, so callers can pass the stored volume itself and keep
// the old value on NaN. Infinities are not refused; they clamp to 0 or 1.
bool clampVolume(float requested, float& out) {
    if (std::isnan(requested)) return false;
    out = std::min(1.0f, std::max(0.0f, requested));
    return true;
}

// Pitch, pan and gain reach a mixer as they are; keep them in ranges it can take.
float finiteOr(float value, float fallback) {
    // Catches infinities as well as NaN, neither of which should reach the range limits applied by
    // the caller.
    return std::isfinite(value) ? value : fallback;
}
}  // namespace

AudioEngine& AudioEngine::getInstance() {
    static AudioEngine instance;
    return instance;
}

// Starts with a recording backend so that backend_ is never null; the methods below call through
// it unchecked.
AudioEngine::AudioEngine() : backend_(std::make_shared<RecordingAudioBackend>()) {}

void AudioEngine::setBackend(std::shared_ptr<AudioBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_shared<RecordingAudioBackend>();
    // The engine's fields are the record of both volumes, and an incoming backend has not been
    // told them, so they are sent before anything plays through it.
    backend_->setMusicVolume(musicVolume_);
    backend_->setEffectsVolume(effectsVolume_);
}

void AudioEngine::resetForTests() {
    AudioEngine& engine = getInstance();
    // The fields are set directly, without a call to the outgoing backend, which is dropped a few
    // lines down.
    engine.musicVolume_ = 1.0f;
    engine.effectsVolume_ = 1.0f;
    engine.nextEffectId_ = 1;
    engine.backend_ = std::make_shared<RecordingAudioBackend>();
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    // An empty path is ignored, not treated as a stop: the current track plays on.
    if (path.empty()) return;
    backend_->playMusic(path, loop);
}

void AudioEngine::stopBackgroundMusic() {
    backend_->stopMusic();
}
void AudioEngine::pauseBackgroundMusic() {
    backend_->pauseMusic();
}
void AudioEngine::resumeBackgroundMusic() {
    backend_->resumeMusic();
}
bool AudioEngine::isBackgroundMusicPlaying() const {
    return backend_->isMusicPlaying();
}

int AudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan,
                            float gain) {
    if (path.empty()) return kInvalidEffectId;
    // The number is taken before the backend is asked, so an effect it refuses still uses one up:
    // if 5 fails, the next effect gets 6. An empty path uses none.
    const int id = nextEffectId_;
    // Ids only grow; wrapping after two billion effects skips the invalid id.
    nextEffectId_ = nextEffectId_ == INT32_MAX ? 1 : nextEffectId_ + 1;
    // The fallback is applied before the limit, so an infinite pitch becomes 1, not a huge value.
    // Zero and negative pitches rise to 0.01; there is no upper limit. Pan and gain follow the
    // same order, so a pan of 3 becomes 1.
    const float safePitch = std::max(0.01f, finiteOr(pitch, 1.0f));
    const float safePan = std::min(1.0f, std::max(-1.0f, finiteOr(pan, 0.0f)));
    const float safeGain = std::min(1.0f, std::max(0.0f, finiteOr(gain, 1.0f)));
    if (!backend_->playEffect(id, path, loop, safePitch, safePan, safeGain)) {
        return kInvalidEffectId;
    }
    return id;
}

void AudioEngine::stopEffect(int id) {
    // The result of a failed playEffect can be passed here without a check; it never reaches the
    // backend.
    if (id != kInvalidEffectId) backend_->stopEffect(id);
}

void AudioEngine::stopAllEffects() {
    backend_->stopAllEffects();
}

void AudioEngine::preloadEffect(const std::string& path) {
    if (!path.empty()) backend_->preloadEffect(path);
}

void AudioEngine::unloadEffect(const std::string& path) {
    if (!path.empty()) backend_->unloadEffect(path);
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    // clampVolume has already stored the new value when the backend is called, so 1.5 is both kept
    // and sent as 1. On NaN the backend hears nothing.
    if (clampVolume(volume, musicVolume_)) backend_->setMusicVolume(musicVolume_);
}

void AudioEngine::setEffectsVolume(float volume) {
    // Kept apart from the music volume, and not multiplied into the gain that playEffect passes
    // on.
    if (clampVolume(volume, effectsVolume_)) backend_->setEffectsVolume(effectsVolume_);
}

}  // namespace lge
