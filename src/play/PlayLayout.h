// Where the play scene puts things and how long its animations take, each written once.
#pragma once

#include <cstdint>

#include "engine/core/Geometry.h"

// Positions are in design space (720 x 1280, origin lower left) unless a note says which node
// they are relative to; times are in seconds.
namespace layout {

// ---- the whole screen -----------------------------------------------------------------------
constexpr float kScreenWidth = 720;  // dim layers and full-screen holders cover this
constexpr float kScreenHeight = 1280;
constexpr lge::Vec2 kScreenCentre{kScreenWidth / 2, kScreenHeight / 2};  // the background
// The sky fade of a scene change out of play: to the menu, a retry or the next stage.
constexpr float kLeaveFadeTime = 0.3f;
// A popup's dim layer (the clear screen, the review prompt, the shop).
constexpr uint8_t kPopupDimAlpha = 200;

// ---- the board ------------------------------------------------------------------------------
constexpr float kBoardWidth = 720;       // the cell pitch is this over the board side
constexpr float kTopAtFullScale = 1011;  // centre of the top row at full scale (side 10)
constexpr float kTopScaled = 1016;       // the same on a scaled-down board (sides 11-15)
constexpr float kLetterFontSize = 43;    // the letter labels of the cells
constexpr float kLetterPitch = 43;       // where the letter labels wait before the board
constexpr float kLetterHalf = 21.5f;     // places them (centre of the first column)
constexpr float kLetterScale = 0.74f;    // a letter's size within its box
constexpr float kLetterRaise = 4;        // letters and the cursor sit this far above the centre
constexpr int kBoxZ = 0;                 // drawing order within a cell: box, highlight,
constexpr int kHighlightZ = 1;           // marker, letter
constexpr int kMarkerZ = 2;
constexpr int kLetterZ = 3;
constexpr float kCursorScale = 1.0f;  // the blinking cursor animation on the selected cell
constexpr int kCursorTrack = 0;
constexpr float kCursorDelay = 0.5f;  // before the cursor starts blinking
constexpr float kOffScreen = 2000;    // where the cursor is parked while no cell is selected
constexpr float kTapDistance = 10;    // a touch that moves less than this is a tap

// ---- cell pops and the board check ----------------------------------------------------------
constexpr float kPopGrow = 1.2f;            // a cell pops: grows by this, then shrinks back
constexpr float kPopShrink = 0.8333333f;    // (1 / kPopGrow)
constexpr float kGamePopDelay = 0.08f;      // before the cells of a word the game picked pop
constexpr float kTouchPopDelay = 0.05f;     // before the cells of a touched word pop
constexpr float kPopSettle = 0.2f;          // after the pops, before the word takes input
constexpr float kWordGap = 0.1f;            // between the verdict pops of two checked words
constexpr float kResultDelay = 0.15f;       // after the last verdict pop, before the result
constexpr float kWrongPopDuration = 0.25f;  // each half of a wrong word's pop

// ---- the top bar and the buttons ------------------------------------------------------------
constexpr lge::Vec2 kCoinPanelAt{450, 1095};
constexpr lge::Vec2 kCoinPlusAt{580, 1100};
constexpr lge::Vec2 kAdHintAt{135, 1095};
constexpr lge::Vec2 kPauseAt{660, 1095};
constexpr lge::Vec2 kHintAt{672, 120};
constexpr lge::Vec2 kBackspaceAt{672, 41.5f};
// Badges on the hint button, from its centre: "free" while hints are free, else the coin.
constexpr float kFreeBadgeDrop = 16;
constexpr float kCoinBadgeLeft = 24;            // where a hint moves it
constexpr float kCoinBadgeLeftAtStart = 24.2f;  // where a new scene puts it
constexpr float kCoinBadgeDrop = 13;
constexpr float kPriceRight = 8.5f;  // the hint price beside the coin badge
constexpr float kPriceDrop = 11.8f;
constexpr float kPriceScale = 0.62f;

// ---- the clue panel -------------------------------------------------------------------------
constexpr lge::Vec2 kCluePanelAt{0, 165};  // lower-left corner of the panel picture
constexpr int kCluePanelZ = 5;
constexpr int kClueScrollZ = 3;  // within the panel
constexpr int kClueZ = 1;        // within the scroll view
constexpr float kClueScrollWidth = 720;
constexpr float kClueScrollHeight = 140;
constexpr float kClueScrollRaise = 10;  // above the panel's centre
constexpr float kClueScrollBarWidth = 10;
constexpr float kClueFontSize = 30;
constexpr float kClueLineWidth = 690;
constexpr float kClueInnerWidth = 600;   // the scrolled container, once a clue is shown
constexpr float kClueStartRight = 720;   // the empty label's right edge, before the first clue
constexpr float kClueRight = 700;        // the label's right edge with a clue
constexpr float kClueShortHeight = 120;  // a clue lower than this is topped here,
constexpr float kClueTallOffset = 15;    // a taller one this above its height
constexpr float kClueInnerPadding = 20;  // below the clue in the scrolled container
constexpr float kCluePanelMargin = 25;   // a tap this near the panel's bottom is not on it

// ---- the letter keys ------------------------------------------------------------------------
constexpr int kKeyboardWidth = 620;  // the key pitch is this over the keys in a row
constexpr float kKeysTop = 120;      // centre of the top row of keys
constexpr float kKeyTitleSize = 40;

// ---- the enlarged clue ----------------------------------------------------------------------
namespace clueZoom {
constexpr int kZ = 200;
constexpr uint8_t kDimAlpha = 220;
constexpr int kPictureZ = 250;
constexpr int kScrollZ = 270;
constexpr int kLabelZ = 300;
constexpr float kScrollWidth = 600;
constexpr float kScrollHeight = 1040;
constexpr float kBarWidth = 4;
constexpr float kFontSize = 39;
constexpr float kLineWidth = 570;
constexpr float kLabelX = 20;
constexpr float kTopPadding = 20;
constexpr float kInnerPadding = 10;
constexpr lge::Vec2 kCloseAt{640, 1210};
}  // namespace clueZoom

// ---- hints ----------------------------------------------------------------------------------
namespace hints {
constexpr float kRevealDelay = 0.2f;  // a coin hint: after the word is filled in, before the wobble
constexpr float kContinueRevealDelay = 0.1f;  // the same for the word of a continued failure
constexpr float kWobbleStep = 0.12f;          // each of the four steps of a revealed box's wobble
constexpr float kWobbleTime = 0.48f;          // the whole wobble
constexpr float kLockDelay = 0.05f;           // after the wobble, before the word locks
constexpr float kNextWordDelay = 0.3f;        // before the next word is selected
constexpr float kAdHintStart = 0.15f;         // an advertised letter: after the advertisement
constexpr float kAdHintReveal = 0.1f;   // before the letter is given, and before its box wobbles
constexpr float kAdHintAction = 0.15f;  // after the letter is given
constexpr float kAdHintSettle = 0.15f;  // after the wobble, before play comes back
constexpr float kReturnDelay = 0.5f;    // then before the board check or the next word
}  // namespace hints

// ---- yes/no prompts (the pause confirmations and the review prompt) -------------------------
constexpr float kPromptFontSize = 35;
constexpr float kPromptWidth = 450;  // the text box
constexpr float kPromptHeight = 200;
// Where a prompt's popup stands, how far its text sits above the popup's centre, and its two
// buttons within the popup.
struct PromptPlace {
    lge::Vec2 at;
    float textRaise;
    lge::Vec2 yesAt;
    lge::Vec2 noAt;
};

// ---- the pause panel ------------------------------------------------------------------------
namespace pausePanel {
constexpr int kZ = 300;
constexpr int kButtonsZ = 350;
constexpr uint8_t kDimAlpha = 220;
constexpr lge::Vec2 kPanelAt{360, 300};
constexpr lge::Vec2 kSwitchesAt{265, 455};  // music and effects, within the panel
constexpr float kSwitchGap = 20;
constexpr lge::Vec2 kContinueAt{265, 95};
constexpr lge::Vec2 kMenuAt{265, 335};
constexpr lge::Vec2 kRetryAt{265, 215};
constexpr PromptPlace kConfirm{{360, 550}, 65, {380, 100}, {145, 100}};  // give up, retry
}  // namespace pausePanel

// ---- the clear screen, the failure popup and the review prompt ------------------------------
namespace results {
constexpr int kZ = 300;
constexpr float kClearAppear = 0.5f;      // before the clear animation starts
constexpr float kClearBadgeDelay = 1.7f;  // before the stage badge and the buttons grow in
constexpr float kClearSoundDelay = 1.3f;
constexpr float kGrowTime = 0.2f;  // each half of a grow-in
constexpr float kGrowTo = 1.1f;
constexpr float kButtonStartScale = 0.5f;
constexpr float kPulseDelay = 2.1f;  // before the next-stage button pulses
constexpr float kPulseTime = 0.5f;
constexpr float kPulseTo = 1.04f;
constexpr lge::Vec2 kMenuButtonAt{-270, -280};  // from the clear animation's centre
constexpr lge::Vec2 kNextButtonAt{90, -280};
constexpr float kStagePictureY = 330;
constexpr float kStageNumberY = 280;
constexpr float kFailurePopupDelay = 0.15f;  // after the board check
constexpr lge::Vec2 kFailurePopupAt{360, 165};
constexpr lge::Vec2 kFailureCloseAt{660, 280};  // within the failure popup
constexpr lge::Vec2 kContinueAt{555, 75};
constexpr lge::Vec2 kHintItemAt{300, 75};
constexpr lge::Vec2 kFailureTextAt{360, 220};
constexpr int kReviewZ = 500;
constexpr PromptPlace kReview{{360, 300}, 50, {380, 120}, {145, 120}};
}  // namespace results

// ---- the coin shop --------------------------------------------------------------------------
namespace coinShop {
constexpr int kZ = 500;  // the panel itself is CoinShopLayer's
}  // namespace coinShop

// ---- the tutorial ---------------------------------------------------------------------------
namespace tutorialLayer {
constexpr uint8_t kDarkAlpha = 225;  // everything but the clue panel
constexpr int kZ = 5;
constexpr int kPointerLayerZ = 500;
constexpr lge::Vec2 kMaskAt{360, 240};  // the hole over the clue panel
constexpr lge::Vec2 kPointerAt{360, 250};
constexpr int kLinePointerZ = 4;
constexpr int kTouchPointerZ = 3;
}  // namespace tutorialLayer

}  // namespace layout
