// The SDL_mixer audio backend: opening the device on demand, music, effects and their channels.
#include "engine/backend/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/ReportOnce.h"
#include "engine/platform/FileUtils.h"

namespace lge {

namespace {
// Plays music and effects through SDL_mixer on a device opened by the first request that needs it.
// Each music request updates the music flags before touching the mixer, so questions about
// playback get an answer even in silence. Effects go through a chunk cache keyed by path, and a
// channel-to-id map lets a later stop find the right channel. Whatever the mixer still plays is
// halted before its memory is freed.
int mixerVolume(float volume) {
    // Out-of-range volumes are clamped first; 0.5 of the mixer's maximum of 128 gives 64.
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

SdlAudioBackend::~SdlAudioBackend() {
    // Without an open device there is nothing to release: music and chunks are loaded only after
    // ensureDevice succeeds, and a failed opening has already undone its own steps.
    if (!deviceOpen_) return;
    Mix_HaltChannel(-1);
    freeMusic();
    for (auto& entry : chunks_)
        if (entry.second) Mix_FreeChunk(entry.second);
    chunks_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioBackend::ensureDevice() {
    if (deviceTried_) return deviceOpen_;
    // Set before the attempt, so a failure is final for this object and later requests return at
    // once without another log line.
    deviceTried_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("audio: no audio device (%s); the game plays silently", SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);  // WAV needs no decoder; the others are optional
    // 44.1 kHz stereo with a buffer of 1024 sample frames, about 23 ms of sound.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("audio: no audio device (%s); the game plays silently", Mix_GetError());
        // Undoes the earlier steps in reverse order, because the destructor skips its cleanup when
        // the device is not open.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    deviceOpen_ = true;
    // A volume set before the device existed was only stored; it reaches the mixer here.
    Mix_VolumeMusic(mixerVolume(musicVolume_));
    return true;
}

void SdlAudioBackend::freeMusic() {
    if (!music_) return;
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
}

void SdlAudioBackend::playMusic(const std::string& path, bool loop) {
    // A new request starts from the beginning, even for the track that is playing.
    musicPath_ = path;
    // Stays true even if the device or the file fails below, so isMusicPlaying still reports the
    // track as playing until it is paused or stopped.
    musicLoaded_ = true;
    musicLooping_ = loop;
    musicPaused_ = false;
    if (!ensureDevice()) return;
    freeMusic();
    const std::string full = FileUtils::getInstance().fullPathForFilename(path);
    music_ = full.empty() ? nullptr : Mix_LoadMUS(full.c_str());
    if (!music_) {
        ReportOnce::log("music:" + path,
                        "audio: cannot play music " + path + ": " + Mix_GetError());
        return;
    }
    // For music, -1 repeats until halted and 1 plays the track once; effects count extra repeats
    // instead, so there 0 means once.
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0)
        ReportOnce::log("musicplay:" + path,
                        "audio: cannot play music " + path + ": " + Mix_GetError());
}

void SdlAudioBackend::stopMusic() {
    musicLoaded_ = false;
    musicPaused_ = false;
    musicPath_.clear();
    if (deviceOpen_) freeMusic();
}

void SdlAudioBackend::pauseMusic() {
    if (!musicLoaded_) return;
    musicPaused_ = true;
    if (deviceOpen_ && music_) Mix_PauseMusic();
}

void SdlAudioBackend::resumeMusic() {
    if (!musicLoaded_) return;
    musicPaused_ = false;
    if (deviceOpen_ && music_) Mix_ResumeMusic();
}

bool SdlAudioBackend::isMusicPlaying() const {
    if (!musicLoaded_ || musicPaused_) return false;
    // A track that does not loop ends by itself when sound really plays.
    if (deviceOpen_ && music_ && !musicLooping_) return Mix_PlayingMusic() != 0;
    return true;
}

void SdlAudioBackend::setMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (deviceOpen_) Mix_VolumeMusic(mixerVolume(musicVolume_));
}

// The cache owns the returned chunk, which stays valid until unloadEffect or the destructor frees
// it.
Mix_Chunk* SdlAudioBackend::chunkFor(const std::string& path) {
    auto cached = chunks_.find(path);
    if (cached != chunks_.end()) return cached->second;
    const std::string full = FileUtils::getInstance().fullPathForFilename(path);
    Mix_Chunk* chunk = full.empty() ? nullptr : Mix_LoadWAV(full.c_str());
    if (!chunk) {
        ReportOnce::log("effect:" + path,
                        "audio: cannot load effect " + path + ": " + Mix_GetError());
        return nullptr;  // tried again next time: the file may appear later
    }
    chunks_.emplace(path, chunk);
    return chunk;
}

bool SdlAudioBackend::playEffect(int id, const std::string& path, bool loop, float /*pitch*/,
                                 float pan, float gain) {
    // Without a device the effect "plays" silently when its file is there.
    if (!ensureDevice()) return FileUtils::getInstance().isFileExist(path);
    Mix_Chunk* chunk = chunkFor(path);
    if (!chunk) return false;
    // Channel -1 asks the mixer for the first free one.
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) return false;  // every channel busy: the effect is dropped
    // Replaces the id of any earlier effect on this channel, so a late stop for that one cannot
    // cut off the new sound.
    idByChannel_[channel] = id;
    // A channel keeps its volume between effects, so it is set on each play: gain 0.5 with effects
    // volume 0.5 gives 0.25, or 32 of 128.
    Mix_Volume(channel, mixerVolume(gain * effectsVolume_));
    // Pan -1 (left) .. 1 (right); pitch is not something the mixer can change.
    const float right = (std::clamp(pan, -1.0f, 1.0f) + 1) / 2;
    // Pan 0 makes right 0.5 and sends 127 to both sides; pan -1 sends 254 left and 0 right.
    Mix_SetPanning(channel, static_cast<Uint8>(std::lround((1 - right) * 254)),
                   static_cast<Uint8>(std::lround(right * 254)));
    return true;
}

void SdlAudioBackend::stopEffect(int id) {
    if (!deviceOpen_) return;
    // The map is keyed by channel, so the id is searched for. An entry outlives an effect that
    // ends by itself; halting its idle channel then does nothing.
    for (auto it = idByChannel_.begin(); it != idByChannel_.end(); ++it) {
        if (it->second != id) continue;
        Mix_HaltChannel(it->first);
        idByChannel_.erase(it);
        return;
    }
}

void SdlAudioBackend::stopAllEffects() {
    if (deviceOpen_) Mix_HaltChannel(-1);
    idByChannel_.clear();
}

void SdlAudioBackend::preloadEffect(const std::string& path) {
    if (ensureDevice()) chunkFor(path);
}

void SdlAudioBackend::unloadEffect(const std::string& path) {
    auto cached = chunks_.find(path);
    // Also the way out when there is no device, since the cache is then empty and the mixer is not
    // called.
    if (cached == chunks_.end()) return;
    // A chunk must not be freed while a channel still plays it.
    for (int channel = 0; channel < kChannels; ++channel) {
        if (Mix_GetChunk(channel) == cached->second) {
            Mix_HaltChannel(channel);
            idByChannel_.erase(channel);
        }
    }
    Mix_FreeChunk(cached->second);
    chunks_.erase(cached);
}

void SdlAudioBackend::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (deviceOpen_) Mix_Volume(-1, mixerVolume(effectsVolume_));
}

}  // namespace lge
