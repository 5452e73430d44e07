// The 16 letter keys: the answer's letters mixed with fillers of the puzzle language.
#include <string>
#include <vector>

#include "data/AppMgr.h"
#include "data/StageSolver.h"
#include "data/Utf8.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "play/PlayColors.h"
#include "play/PlayLayout.h"
#include "play/PlayPictures.h"
#include "play/PlayScene.h"
#include "services/CSoundMgr.h"

using namespace layout;

namespace {

constexpr const char* kKeyName = "KeyBoard";
constexpr int kKoreanLanguage = 5;
constexpr size_t kKoreanLetterBytes = 3;
// A pool with nothing drawable must not hold the keyboard up for ever: after this many draws
// for one slot the slot stays empty.
constexpr int kMaxFillerDraws = 1000;
// Masking with 15 gives 0 to 15, which fits an array of 16 slots exactly; the mask and the key
// count must change together, or a swap would reach past the array or leave slots out.
constexpr uint32_t kShuffleMask = 15;

}  // namespace

// Builds the keys row by row and stores each at row * keysPerRow + column, the same formula
// pressKey uses to find it again. The keys start blank; randomKeyboard gives them letters.
void PlayScene::gameKeyBoard() {
    const int pitch = kKeyboardWidth / keysPerRow;
    for (int r = 0; r < keyRows; ++r) {
        for (int c = 0; c < keysPerRow; ++c) {
            lge::Button* key = lge::Button::create(pic::kKey);
            key->setPosition(static_cast<float>(pitch) / 2 + static_cast<float>(pitch * c),
                             kKeysTop - static_cast<float>(pitch * r));
            key->setTitleColor(lge::Color3B::black());
            key->setTitleFontSize(kKeyTitleSize);
            key->setTitleText("");
            key->setName(kKeyName);
            key->setScale9Enabled(true);
            key->setTag(kFreeKeyTag);
            key->addClickEventListener([this, c, r](lge::Ref*) { pressKey(c, r); });
            addChild(key);
            letterKeys[r * keysPerRow + c] = key;
        }
    }
}

// Makes each key blank, free and pressable. It has to run before randomKeyboard, which sets only
// titles and colours: without it a key spent on the previous word would stay disabled and keep
// that cell's tag.
void PlayScene::clearKeyBoard() {
    for (lge::Button* key : letterKeys) {
        if (!key) continue;
        key->setEnabled(true);
        key->setTitleColor(color::kFreeKey);
        key->setTag(kFreeKeyTag);
        key->setTitleText("");
    }
}

// Gives an empty string for a slot out of range, a key not built yet and a blank key alike.
std::string PlayScene::keyLetter(int slot) const {
    if (slot < 0 || slot >= kKeyCount || !letterKeys[slot]) return {};
    return letterKeys[slot]->getTitleText();
}

// Puts the answer's letters in the first slots, draws fillers for the rest, shuffles all slots and
// only then writes the titles. An unknown word key gives an empty answer, so its slots stay blank.
void PlayScene::randomKeyboard(int wordKey) {
    AppMgr* app = AppMgr::sharedAppMgr();
    StageSolver* solver = app->getStageSolver();
    const auto found = solver->wordByKey.find(wordKey);
    const std::string answer = found == solver->wordByKey.end() ? std::string() : found->second;
    const std::vector<uint32_t> letters = utf8::decode(answer);
    // The length comes from the selected word's record, not from wordKey, so showSelection must
    // have stored the word first. Letters beyond the key count are cut off.
    const int length = std::min<int>(currentWord.record.len, kKeyCount);

    std::string slots[kKeyCount];
    for (int k = 0; k < length; ++k)
        if (k < static_cast<int>(letters.size()))
            slots[k] = utf8::encode(letters[static_cast<size_t>(k)]);

    const std::map<int, std::string>& pool = solver->keywordSource;
    const uint32_t n = static_cast<uint32_t>(pool.size());
    for (int k = length; k < kKeyCount; ++k) {
        if (n == 0) break;  // no filler to draw from: the remaining keys stay empty
        for (int draw = 0; draw < kMaxFillerDraws; ++draw) {
            // The highest entry is never drawn, except from a pool of one, which gives its
            // only letter (a draw modulo zero would be undefined).
            const uint32_t index = n > 1 ? AppMgr::rand() % (n - 1) : 0;
            // The pool is looked up by number, so a gap in its keys reads as an empty letter and
            // costs one more draw.
            const auto entry = pool.find(static_cast<int>(index));
            const std::string letter = entry == pool.end() ? std::string() : entry->second;
            if (letter.empty()) continue;
            // A Hangul syllable takes three bytes in UTF-8, so a one-byte Latin letter or digit is
            // drawn again.
            if (app->languageIndex == kKoreanLanguage && letter.size() != kKoreanLetterBytes)
                continue;
            slots[k] = letter;
            break;
        }
    }

    // Each slot trades places with a drawn one: a random 37 & 15 gives slot 5. Drawing its own
    // slot leaves a letter where it is.
    for (int i = 0; i < kKeyCount; ++i) {
        const uint32_t j = AppMgr::rand() & kShuffleMask;
        std::swap(slots[i], slots[j]);
    }

    for (int k = 0; k < kKeyCount; ++k) {
        if (!letterKeys[k]) continue;
        letterKeys[k]->setTitleText(slots[k]);
        letterKeys[k]->setTitleColor(color::kFreeKey);
    }
}

// A spent key's tag is the id of the cell it filled. This gives such keys back with their letters
// unchanged, so they can be pressed again.
void PlayScene::freeKeysOfCell(int id) {
    for (lge::Button* key : letterKeys) {
        if (!key || key->getTag() != id) continue;
        key->setTag(kFreeKeyTag);
        key->setEnabled(true);
        key->setTitleColor(color::kFreeKey);
    }
}

void PlayScene::pressKey(int column, int row) {
    if (AppMgr::sharedAppMgr()->effectsOn) CSoundMgr::getInstance()->PlayEffect_keyboard();
    const int slot = row * keysPerRow + column;
    if (slot < 0 || slot >= kKeyCount || !letterKeys[slot]) return;
    lge::Button* key = letterKeys[slot];
    if (key->getTitleText().empty()) return;
    if (!inputOpen || !acceptsInput()) return;
    if (!onBoard(cursorX, cursorY)) return;

    questionCount = 0;
    // The shop stays reachable between letters: only the board check may hold it shut, and
    // acceptsInput() already refuses while that check is pending.
    clueZoomOpen = false;
    key->setEnabled(false);
    key->setTitleColor(color::kSpentKey);
    letterLabels[cursorX][cursorY]->setString(key->getTitleText());
    const int id = cellId(cursorX, cursorY);
    for (lge::Button* other : letterKeys) {
        if (!other || other == key || other->getTag() != id) continue;
        other->setTag(kFreeKeyTag);
        other->setEnabled(true);
        other->setTitleColor(color::kFreeKey);
    }
    key->setTag(id);
    Keyboard_cur();
}
