// AudioEngine: one background-music track and fire-and-forget effects over a backend.
#pragma once

#include <memory>
#include <string>

#include "engine/platform/AudioBackend.h"

namespace lge {

// The game's audio: one background-music track and fire-and-forget effects, over whichever
// backend the program installed (a RecordingAudioBackend until then). Main thread only.
class AudioEngine {
  public:
    static constexpr int kInvalidEffectId = 0;

    static AudioEngine& getInstance();

    // Replaces the backend; nullptr installs a fresh recording one. Volumes carry over.
    void setBackend(std::shared_ptr<AudioBackend> backend);
    AudioBackend& getBackend() { return *backend_; }

    void playBackgroundMusic(const std::string& path, bool loop = true);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const;

    // Returns the effect's id for `stopEffect`, or kInvalidEffectId when it cannot play.
    int playEffect(const std::string& path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                   float gain = 1.0f);
    void stopEffect(int id);
    void stopAllEffects();
    void preloadEffect(const std::string& path);
    void unloadEffect(const std::string& path);

    // Volumes are clamped to 0..1; a value that is not a number is ignored.
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }

    // A fresh recording backend, full volumes, effect ids from 1 again.
    static void resetForTests();

  private:
    AudioEngine();

    std::shared_ptr<AudioBackend> backend_;
    int nextEffectId_ = 1;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};

}  // namespace lge
