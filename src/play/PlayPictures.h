// Pictures and animations of the play scene.
#pragma once

namespace pic {

// PlayScene::init() counter-scales this picture against the scene's safe-area scale, so it is not
// shrunk with the rest.
constexpr const char* kBackground = "bg.webp";
constexpr const char* kEmptyBox = "ingame/ingame_emptybox.webp";
constexpr const char* kQuestionBox = "ingame/ingame_questionbox.webp";
constexpr const char* kCorrectBox = "ingame/ingame_correctbox.webp";
constexpr const char* kCursorBox = "ingame/ingame_cursorbox_0.webp";
constexpr const char* kWordBox = "ingame/ingame_cursorbox_1.webp";
constexpr const char* kCorrectCursor = "ingame/ingame_correctbox_cursor.webp";
constexpr const char* kQuestionPoint = "ingame/ingame_questionpoint.webp";
constexpr const char* kHintBox = "ingame/ingame_hint.webp";
constexpr const char* kAnswerBox = "ingame/ingame_answerbox.webp";

constexpr const char* kKey = "ingame/ingame_keyboard.webp";
constexpr const char* kKeyboardBackground = "ingame/ingame_img_keyboardbg.webp";
// The clue's scroll view is centred by this picture's content size, so a picture of another size
// moves the clue as well.
constexpr const char* kQuestionPanel = "ingame/ingame_img_questionpanel.webp";
constexpr const char* kQuestionZoomBackground = "ingame/ingame_img_questionzoombg.webp";
// The badges are placed from the centre of this picture's content size and follow it if its size
// changes.
constexpr const char* kHintButton = "ingame/ingame_btn_item.webp";
constexpr const char* kHintFreeBadge = "ingame/ingame_btn_item_free.webp";
constexpr const char* kHintCoinBadge = "ingame/ingame_img_item_coin.webp";
constexpr const char* kBackspaceButton = "ingame/ingame_btn_delete.webp";
// The picture for every interface language but Japanese and Korean. A further translation needs
// its own constant and a branch in PlayScene::init().
constexpr const char* kAdHintButton = "ingame/ingame_btn_adreward.webp";
constexpr const char* kAdHintButtonJa = "ingame/ingame_btn_adreward_ja.webp";
constexpr const char* kAdHintButtonKo = "ingame/ingame_btn_adreward_ko.webp";
constexpr const char* kPauseButton = "ingame/ingame_btn_pause.webp";
constexpr const char* kCoinPanel = "main/main_img_coinpanel.webp";
constexpr const char* kCoinPlus = "main/main_btn_coinplus.webp";
constexpr const char* kClose = "common/btn_close.webp";
constexpr const char* kPopup = "common/popup.webp";
constexpr const char* kYes = "common/btn_yes.webp";
constexpr const char* kNo = "common/btn_no.webp";

// A Spine skeleton and its atlas belong together: the skeleton's attachments are looked up by name
// in the atlas, so replace both from the same export.
constexpr const char* kCursorJson = "spine/cursor.json";
constexpr const char* kCursorAtlas = "spine/cursor.atlas";
// A BMFont descriptor: it can draw just the characters it lists.
constexpr const char* kNumberFont = "BMFont/numnumCom.fnt";

}  // namespace pic
