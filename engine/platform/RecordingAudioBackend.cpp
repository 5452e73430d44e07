// The recording audio backend: remembers every request and keeps the music state.
#include "engine/platform/RecordingAudioBackend.h"

namespace lge {

// Logs audio requests in a bounded queue, dropping the oldest once it exceeds kMaxRecordedCalls,
// and tracks music with two flags. The music methods update the flags before recording, and a
// request is recorded even when it changes no state. Clearing the log leaves the music state
// alone.
void RecordingAudioBackend::record(Call call) {
    calls_.push_back(std::move(call));
    while (calls_.size() > kMaxRecordedCalls) calls_.pop_front();
}

void RecordingAudioBackend::playMusic(const std::string& path, bool loop) {
    music_ = path;
    musicLoaded_ = true;
    musicPaused_ = false;
    record({"playMusic", path, 0, loop, 0.0f});
}

// `music_` keeps its path, so currentMusic still names the stopped track.
void RecordingAudioBackend::stopMusic() {
    musicLoaded_ = false;
    musicPaused_ = false;
    record({"stopMusic", {}, 0, false, 0.0f});
}

void RecordingAudioBackend::pauseMusic() {
    // Without a loaded track there is nothing to pause, and the flag stays false.
    if (musicLoaded_) musicPaused_ = true;
    record({"pauseMusic", {}, 0, false, 0.0f});
}

void RecordingAudioBackend::resumeMusic() {
    // `musicLoaded_` is untouched, so resuming after a stop does not make music play.
    musicPaused_ = false;
    record({"resumeMusic", {}, 0, false, 0.0f});
}

void RecordingAudioBackend::setMusicVolume(float volume) {
    record({"setMusicVolume", {}, 0, false, volume});
}

// Always reports success; pitch, pan and gain are not recorded.
bool RecordingAudioBackend::playEffect(int id, const std::string& path, bool loop, float, float,
                                       float) {
    record({"playEffect", path, id, loop, 0.0f});
    return true;
}

void RecordingAudioBackend::stopEffect(int id) {
    record({"stopEffect", {}, id, false, 0.0f});
}

void RecordingAudioBackend::stopAllEffects() {
    record({"stopAllEffects", {}, 0, false, 0.0f});
}

void RecordingAudioBackend::preloadEffect(const std::string& path) {
    record({"preloadEffect", path, 0, false, 0.0f});
}

void RecordingAudioBackend::unloadEffect(const std::string& path) {
    record({"unloadEffect", path, 0, false, 0.0f});
}

void RecordingAudioBackend::setEffectsVolume(float volume) {
    record({"setEffectsVolume", {}, 0, false, volume});
}

// Repeated effects appear once per request; those already dropped from the log are missing.
std::vector<std::string> RecordingAudioBackend::playedEffects() const {
    std::vector<std::string> paths;
    for (const Call& call : calls_) {
        if (call.operation == "playEffect") paths.push_back(call.path);
    }
    return paths;
}

}  // namespace lge
