// SdlAudioBackend: music and effects through SDL_mixer, silent where there is no audio device.
#pragma once

#include <map>
#include <string>

#include "engine/platform/AudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace lge {

// Music and effects through SDL_mixer. The audio device is opened on the first request; a
// machine without one (servers, CI) gets one log line and silence, while the music state
// (playing, paused) is still kept so the game's questions get the answers they would get
// with sound. Effects are cached per file until unloaded. Main thread only.
class SdlAudioBackend : public AudioBackend {
  public:
    static constexpr int kChannels = 16;

    SdlAudioBackend() = default;
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;

    bool playEffect(int id, const std::string& path, bool loop, float pitch, float pan,
                    float gain) override;
    void stopEffect(int id) override;
    void stopAllEffects() override;
    void preloadEffect(const std::string& path) override;
    void unloadEffect(const std::string& path) override;
    void setEffectsVolume(float volume) override;

    // Opens the device if that was not tried yet; false when there is none (silence).
    bool ensureDevice();
    bool hasDevice() const { return deviceOpen_; }
    size_t cachedEffectCount() const { return chunks_.size(); }
    const std::string& currentMusic() const { return musicPath_; }

  private:
    // The effect of `path`, loaded on first use; nullptr (logged once) when it cannot be.
    Mix_Chunk* chunkFor(const std::string& path);
    void freeMusic();

    bool deviceTried_ = false;
    bool deviceOpen_ = false;
    Mix_Music* music_ = nullptr;
    std::string musicPath_;
    bool musicLoaded_ = false;  // a track was asked for and not stopped
    bool musicLooping_ = false;
    bool musicPaused_ = false;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
    std::map<std::string, Mix_Chunk*> chunks_;
    // Which effect id plays on a channel now (a channel is reused by later effects).
    std::map<int, int> idByChannel_;
};

}  // namespace lge
