#pragma once

// App-wide notification flags that only the play scene and the Java bridge share: the bridge
// raises them when an advertisement is watched or closed, the play scene polls and clears
// them. All false at start; main thread only.
struct PlayNotices {
    bool hintRewardEarned = false;   // the hint's rewarded advertisement was watched
    bool spareRewardEarned = false;  // the spare purpose's advertisement was watched
    bool adClosed = false;           // the last rewarded advertisement has closed
    bool continueAdClosed = false;   // ... and it was the failure popup's continue advertisement
    bool spareAdClosed = false;      // ... and it was the spare purpose's advertisement
    // A word was selected (or a popup closed): a newly ready advertisement may enable the
    // scene's rewarded-hint button.
    bool adButtonAllowed = false;
    bool failurePopupOpen = false;  // the failure popup is on screen
    bool resultNotice = false;      // the clear screen is on screen

    static PlayNotices& get();
    // Back to the start values (tests).
    static void reset();
};
