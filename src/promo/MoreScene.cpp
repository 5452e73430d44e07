// The more-games screen: background, icon grid, installed marks and the three buttons.
#include "promo/MoreScene.h"

#include <algorithm>
#include <cstdio>

#include "app/OpenScene.h"
#include "bridge/JNIMgr.h"
#include "data/AppMgr.h"
#include "engine/core/Log.h"
#include "engine/runtime/Action.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/EventDispatcher.h"
#include "engine/runtime/Transition.h"
#include "engine/ui/BackKey.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/Sprite.h"
#include "menu/LevelScene.h"

namespace {

// Builds a screen that advertises other games and handles the ways out of it. init() first has
// MoreManager fill iconList and etcInfo, because the background, buildGrid() and buildButtons()
// all take their pictures from there. It also works out one scale, `s`, that both builders apply
// to what they place. Korean and Japanese use packaged pictures for texts and marks, other
// languages the downloaded ones. The close button, the start button and the Back key all end in
// leave(), which acts once.
const lge::Color3B kPressedTint(125, 147, 185);

// Places are fractions, so one table row serves any screen size. Rows are measured from the bottom
// edge upwards: row 0 is the lowest one.
struct GridLayout {
    int columns;
    int rows;
    float firstLeft;  // fractions of the visible width / height
    float columnStep;
    float firstBottom;
    float rowStep;
    float buttonLeft;
    float buttonBottom;
};

// Indexed directly by MoreManager's screenType, so the order of the two entries matters. Both have
// twelve cells, 6 x 2 and 3 x 4.
constexpr GridLayout kLayouts[2] = {
    {6, 2, 0.03f, 0.159f, 0.25f, 0.285f, 0.03f, 0.027f},    // screen type 0: a row screen
    {3, 4, 0.047f, 0.328f, 0.164f, 0.179f, 0.047f, 0.02f},  // screen type 1: a column screen
};

enum class Language { Korean, Japanese, Other };

Language interfaceLanguage() {
    const int ui = AppMgr::sharedAppMgr()->uiLanguage;
    if (ui == AppMgr::kKoreanLanguageId) return Language::Korean;
    if (ui == AppMgr::kJapaneseLanguageId) return Language::Japanese;
    return Language::Other;
}

// The language's own picture, or the downloaded one for other languages.
std::string localOr(const char* korean, const char* japanese, const std::string& downloaded) {
    // Only the picture choice depends on the language here; the downloaded name is passed through
    // unchecked, even when it is empty.
    switch (interfaceLanguage()) {
        case Language::Korean:
            return korean;
        case Language::Japanese:
            return japanese;
        default:
            return downloaded;
    }
}

lge::MenuItemSprite* imageItem(const std::string& file, lge::MenuItem::Callback callback) {
    // The pressed look is a second sprite of the same file with a tint, so a downloaded button
    // needs only one picture.
    lge::Sprite* pressed = lge::Sprite::create(file);
    pressed->setColor(kPressedTint);
    return lge::MenuItemSprite::create(lge::Sprite::create(file), pressed, std::move(callback));
}

}  // namespace

lge::Scene* MoreScene::createScene() {
    lge::Scene* scene = lge::Scene::create();
    scene->addChild(MoreScene::create());
    return scene;
}

lge::Scene* MoreScene::scene() {
    return createScene();
}

MoreScene* MoreScene::create() {
    auto* layer = new MoreScene();
    layer->autorelease();
    layer->init();
    return layer;
}

bool MoreScene::init() {
    setName(kSceneName);
    lge::Director* director = lge::Director::getInstance();
    // The listener is kept in a member because leave() has to switch it off.
    keyListener_ = lge::listenForBackKey(this, [this] { leave(); });

    MoreManager* manager = MoreManager::getInstance();
    manager->getIconlist(iconList, etcInfo);
    AppMgr* app = AppMgr::sharedAppMgr();
    // The whole layer is stretched by these factors. The background takes the inverse scale below,
    // so the two cancel out for it: a layer scale of 1.25 meets a background scale of 0.8.
    setScale(app->layerScaleX, app->layerScaleY);

    const lge::Size visible = director->getVisibleSize();
    const lge::Vec2 origin = director->getVisibleOrigin();
    // The cast through int drops fractions, so the grid and the buttons are laid out on whole
    // units: 1080.5 counts as 1080.
    const auto width = static_cast<float>(static_cast<int>(visible.width));
    const auto height = static_cast<float>(static_cast<int>(visible.height));

    lge::Sprite* background =
        lge::Sprite::create(etcInfo.entries[_MoreEtcImgInfo::kBackground].image);
    background->setName("MoreBackground");
    background->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    background->setScale(1 / app->layerScaleX, 1 / app->layerScaleY);
    addChild(background);
    const lge::Size backgroundSize = background->getContentSize();
    // The largest scale at which the whole background picture would fit the visible area, used for
    // the frames and buttons. A 720 x 1280 picture on 1080 x 1600 gives min(1.25, 1.5) = 1.25. A
    // picture without a size keeps 1, which avoids a division by zero.
    float s = 1;
    if (backgroundSize.width > 0 && backgroundSize.height > 0)
        s = std::min(visible.height / backgroundSize.height, visible.width / backgroundSize.width);

    const Language language = interfaceLanguage();
    // Other languages get no title sprite. The title is a child of the background, pinned by its
    // top left corner to the background's, so it follows the background's scale.
    if (language != Language::Other) {
        lge::Sprite* title = lge::Sprite::create(
            language == Language::Korean ? "moregame/title_1.webp" : "moregame/title_2.webp");
        title->setName("MoreTitle");
        title->setAnchorPoint({0, 1});
        title->setPosition(0, backgroundSize.height);
        background->addChild(title);
    }

    buildGrid(s, width, height);
    buildButtons(s, width, height);
    // Logged after buildGrid(), which does the counting.
    lge::log("more: showing %d games", shownIcons);
    return true;
}

// Gives each game the cell that belongs to its index in iconList. A game without a picture leaves
// its cell blank; later games do not move up. The frame is the parent of the icon, the overlay and
// the badge, so they all share its position and scale.
void MoreScene::buildGrid(float s, float width, float height) {
    MoreManager* manager = MoreManager::getInstance();
    // Any other value would index outside kLayouts. The screen then has no grid, but
    // buildButtons() still gives it working buttons.
    if (manager->screenType != ZENT_SCREEN_ROW && manager->screenType != ZENT_SCREEN_COL) return;
    const GridLayout& layout = kLayouts[manager->screenType];
    const Language language = interfaceLanguage();
    const std::string& frameFile = etcInfo.entries[_MoreEtcImgInfo::kIconFrame].image;
    const std::string& downloadedBadge = etcInfo.entries[_MoreEtcImgInfo::kInstalledBadge].image;

    for (int i = 0; i < MoreManager::kIconsShown; ++i) {
        const _IconInfo& icon = iconList[i];
        if (icon.image.empty()) continue;
        // Reading order: the first games in the top row.
        const int row = layout.rows - 1 - i / layout.columns;
        // For i = 7 the row layout gives row 2 - 1 - 7 / 6 = 0 and column 1, the second cell of
        // the bottom row; the column layout gives row 4 - 1 - 7 / 3 = 1 and column 1.
        const int column = i % layout.columns;
        // The cells run out when i reaches columns * rows. Later indices would only lie lower, so
        // the loop ends here.
        if (row < 0) break;
        lge::Sprite* frame = lge::Sprite::create(frameFile);
        frame->setAnchorPoint({0, 0});
        // This is the frame's bottom left corner. Row 0, column 1 of the row layout on a 1000 x
        // 500 area lands at x = 1000 * 0.189 = 189, y = 500 * 0.25 = 125.
        frame->setPosition(width * (layout.firstLeft + layout.columnStep * column),
                           height * (layout.firstBottom + layout.rowStep * row));
        frame->setScale(s);
        frame->setName("MoreFrame");
        addChild(frame);

        // The callback holds its own copy of the id, so a later tap does not depend on the list
        // entry.
        const std::string appId = icon.appId;
        lge::MenuItemSprite* item =
            imageItem(icon.image, [appId](lge::Ref*) { JNIMgr::SendReview(appId); });
        item->setName(appId);
        // The icon hangs from the middle of the frame's top edge; whatever height the frame has
        // beyond the icon stays free below it.
        item->setAnchorPoint({0.5f, 1.0f});
        const lge::Size frameSize = frame->getContentSize();
        item->setPosition(frameSize.width / 2, frameSize.height);
        // The menu hears the touches; the item sits on its frame.
        lge::Menu* frameMenu = lge::Menu::createWithItem(item);
        frameMenu->setPosition(0, 0);
        frame->addChild(frameMenu);
        ++shownIcons;

        const lge::Size iconSize = item->getContentSize();
        // In the frame's own units: a 200 x 260 frame with an icon 180 high has the icon's centre
        // at (100, 170).
        const lge::Vec2 iconCentre(frameSize.width / 2, frameSize.height - iconSize.height / 2);
        const char* overlay = nullptr;
        std::string badge;
        // Only state 1 counts as installed. Any other state gets the language's overlay and no
        // badge, and in other languages neither of them.
        if (icon.state == 1) {
            // Cascading passes the opacity on to the item's own sprites. The overlay and the badge
            // are children of the frame, not of the item, so they stay at full strength.
            item->setOpacity(kInstalledOpacity);
            item->setCascadeOpacityEnabled(true);
            char name[64];
            if (language == Language::Korean) {
                overlay = "moregame/ad_install_1_1.webp";
                std::snprintf(name, sizeof name, "%s_%d.webp", "moregame/gotit", 1);
                badge = name;
            } else if (language == Language::Japanese) {
                overlay = "moregame/ad_install_1_2.webp";
                std::snprintf(name, sizeof name, "%s_%d.webp", "moregame/gotit", 2);
                badge = name;
            } else {
                badge = downloadedBadge;
            }
        } else if (language == Language::Korean) {
            overlay = "moregame/ad_install_0_1.webp";
        } else if (language == Language::Japanese) {
            overlay = "moregame/ad_install_0_2.webp";
        }
        // The overlay at 2 covers the icon, and the badge at 3 stays above the overlay.
        if (overlay) {
            lge::Sprite* cover = lge::Sprite::create(overlay);
            cover->setPosition(iconCentre);
            cover->setName("MoreOverlay");
            frame->addChild(cover, 2);
        }
        // Empty for games that are not installed, and also when no badge name was downloaded.
        if (!badge.empty()) {
            lge::Sprite* mark = lge::Sprite::create(badge);
            mark->setAnchorPoint({0.5f, 0});
            // The badge stands with its bottom edge on the icon's lower edge.
            mark->setPosition(frameSize.width / 2, frameSize.height - iconSize.height);
            mark->setName("MoreInstalled");
            frame->addChild(mark, 3);
        }
    }
}

void MoreScene::buildButtons(float s, float width, float height) {
    MoreManager* manager = MoreManager::getInstance();
    // Unlike the grid, the buttons fall back to the row layout for an unknown screen type, so the
    // player can still leave.
    const GridLayout& layout =
        kLayouts[manager->screenType == ZENT_SCREEN_COL ? ZENT_SCREEN_COL : ZENT_SCREEN_ROW];

    lge::MenuItemSprite* close = imageItem(etcInfo.entries[_MoreEtcImgInfo::kCloseButton].image,
                                           [this](lge::Ref*) { leave(); });
    close->setName("MoreClose");
    close->setAnchorPoint({1, 1});
    close->setPosition(width, height);
    close->setScale(s);

    lge::MenuItemSprite* more =
        imageItem(localOr("moregame/more_1.webp", "moregame/more_2.webp",
                          etcInfo.entries[_MoreEtcImgInfo::kMoreButton].image),
                  [](lge::Ref*) { JNIMgr::SendMoreGame(); });
    more->setName("MoreMore");
    more->setAnchorPoint({0, 0});
    const float left = width * layout.buttonLeft;
    const float bottom = height * layout.buttonBottom;
    more->setPosition(left, bottom);
    more->setScale(s);

    lge::MenuItemSprite* start =
        imageItem(localOr("moregame/start_1.webp", "moregame/start_2.webp",
                          etcInfo.entries[_MoreEtcImgInfo::kStartButton].image),
                  [this](lge::Ref*) { leave(); });
    start->setName("MoreStart");
    const lge::Size startSize = start->getContentSize();
    // The position is the button's centre, moved in by half its scaled size so that its right
    // margin equals the left margin of the more button. With width 720, left 21.6, a picture 200
    // wide and s = 1, x is 598.4 and the right edge 698.4.
    start->setPosition(width - left - startSize.width / 2 * s, bottom + startSize.height / 2 * s);
    start->setScale(s);
    // ScaleTo takes absolute scales, so both targets include `s`; without it the first pulse would
    // undo the fit to the screen. One round lasts 0.35 + 0.01 + 0.35 = 0.71 seconds.
    start->runAction(lge::RepeatForever::create(lge::Sequence::create(
        {lge::ScaleTo::create(kPulseSeconds, kPulseGrowth * s), lge::DelayTime::create(kPulsePause),
         lge::ScaleTo::create(kPulseSeconds, s)})));

    lge::Menu* menu = lge::Menu::create(close, more, start);
    menu->setPosition(0, 0);
    addChild(menu, 2);
}

void MoreScene::leave() {
    // The screen can still get input while the fade runs. A second call would build another scene
    // and start another transition, so the flag is set first and never cleared.
    if (leaving_) return;
    leaving_ = true;
    keyListener_->setEnabled(false);
    // Read at the moment of leaving, and only the scene that is needed gets built.
    const bool titleFinished = AppMgr::sharedAppMgr()->titleFinished;
    lge::Scene* next = titleFinished ? LevelScene::createScene() : OpenScene::createScene();
    lge::Director::getInstance()->replaceScene(lge::TransitionFade::create(kFadeSeconds, next));
}
