// ClearScreenWatch: when the stage-clear screen has finished appearing.
#pragma once

class PlayScene;

// True once the clear screen of a cleared stage is on screen and has grown in: its layer is
// shown (it waits a moment after the last letter) and its menu button, which grows in last
// with the stage badge, has stopped growing. False for a scene that was not cleared.
// A bot watches the clear screen until then, and its screenshot is taken then.
bool clearScreenSettled(const PlayScene& scene);
