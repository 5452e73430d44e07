// CSoundMgr: the one place that names the game's sound files.
#pragma once

#include "data/TemplateSingleton.h"

// The one place that names the game's sound files. It keeps no state: callers decide from
// the app-wide music and effects switches whether to call.
class CSoundMgr : public TemplateSingleton<CSoundMgr> {
  public:
    static constexpr const char* kMusic = "sound/snd_01.wav";
    static constexpr const char* kPopup = "sound/snd_02.wav";
    static constexpr const char* kKeyboard = "sound/snd_03.wav";
    static constexpr const char* kSelect = "sound/snd_04.wav";
    static constexpr const char* kClear = "sound/snd_05.wav";
    static constexpr const char* kWrong = "sound/snd_06.wav";
    static constexpr const char* kHint = "sound/snd_07.wav";
    static constexpr const char* kShop = "sound/snd_08.wav";
    static constexpr const char* kDaily = "sound/snd_09.wav";

    virtual ~CSoundMgr() = default;

    // Looping; a new request restarts the music from the start.
    void PlayBgm();
    void StopBgm();
    void AllStop();
    // Around full-screen advertisements: false pauses the music, true resumes it.
    void SetSoundFullAD(bool resume);

    void PlayEffect_popup();
    void PlayEffect_keyboard();
    void PlayEffect_select();
    void PlayEffect_clear();
    void PlayEffect_wrong();
    void PlayEffect_hint();
    void PlayEffect_shop();
    void PlayEffect_daily();

    // The effects the play scene drops when it goes (all but the music and the daily sound).
    static void unloadPlaySceneEffects();

  private:
    static void playEffect(const char* file);
};
