// How often leaving a stage shows a full-screen advertisement.
#pragma once

// How often a player who has answered the review prompt sees a full-screen advertisement when
// leaving a stage: every third time below `everyThirdBelow` stage clears counted for the
// review, every time after that, and without resetting the count from `alwaysFrom` on.
struct FullScreenAdPacing {
    int everyThirdBelow;
    int alwaysFrom;
};

// Leaving through the next-stage button and giving up: the thresholds differ.
constexpr FullScreenAdPacing kNextStageAdPacing{20, 50};
constexpr FullScreenAdPacing kGiveUpAdPacing{30, 100};

// Counts one more leave and asks for a full-screen advertisement when one is due; saves the
// count in ingame.json at once. Does nothing until the review prompt has been answered.
void paceFullScreenAd(const FullScreenAdPacing& pacing);
