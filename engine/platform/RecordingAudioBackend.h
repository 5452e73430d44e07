// RecordingAudioBackend: plays nothing and remembers every request, for tests and headless runs.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/platform/AudioBackend.h"

namespace lge {

// Plays nothing and remembers every request, for tests and headless runs. It keeps the music
// state (playing, paused) so the game's "is playing" questions get honest answers; a track
// that does not loop never ends here, since no time passes for sounds.
class RecordingAudioBackend : public AudioBackend {
  public:
    struct Call {
        std::string operation;  // "playMusic", "stopMusic", "playEffect", ...
        std::string path;       // empty when the operation has none
        int id = 0;             // effect id, 0 when none
        bool loop = false;
        float value = 0.0f;  // volume for the volume operations
    };

    // Headless sessions can run for hours; the oldest calls go beyond this many.
    static constexpr size_t kMaxRecordedCalls = 10000;

    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override { return musicLoaded_ && !musicPaused_; }
    void setMusicVolume(float volume) override;

    bool playEffect(int id, const std::string& path, bool loop, float pitch, float pan,
                    float gain) override;
    void stopEffect(int id) override;
    void stopAllEffects() override;
    void preloadEffect(const std::string& path) override;
    void unloadEffect(const std::string& path) override;
    void setEffectsVolume(float volume) override;

    std::vector<Call> calls() const { return {calls_.begin(), calls_.end()}; }
    // Paths of the effects played, in order.
    std::vector<std::string> playedEffects() const;
    const std::string& currentMusic() const { return music_; }
    bool isMusicPaused() const { return musicLoaded_ && musicPaused_; }
    void clear() { calls_.clear(); }

  private:
    void record(Call call);

    std::deque<Call> calls_;
    std::string music_;
    bool musicLoaded_ = false;
    bool musicPaused_ = false;
};

}  // namespace lge
