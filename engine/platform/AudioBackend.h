// AudioBackend: the interface of whatever plays the game's music and effects.
#pragma once

#include <string>

namespace lge {

// What plays sounds: the SDL mixer on the desktop, a recording stand-in in tests. Names are
// passed as the game gives them ("sound/snd_01.wav"); a backend resolves them through
// FileUtils. Main thread only.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    // One music track at a time; a new one replaces the old from its start.
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // Playing and not paused.
    virtual bool isMusicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0;

    // `id` is chosen by the audio engine; false when the effect cannot be played.
    virtual bool playEffect(int id, const std::string& path, bool loop, float pitch, float pan,
                            float gain) = 0;
    virtual void stopEffect(int id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void preloadEffect(const std::string& path) = 0;
    virtual void unloadEffect(const std::string& path) = 0;
    virtual void setEffectsVolume(float volume) = 0;
};

}  // namespace lge
