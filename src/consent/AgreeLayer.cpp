// The agreement screen: its board, the two check rows, the links and OK.
#include "consent/AgreeLayer.h"

#include <algorithm>

#include "app/IntroScene.h"
#include "consent/AgreeManager.h"
#include "consent/GdprManager.h"
#include "consent/GdprScene.h"
#include "engine/core/Log.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/EventDispatcher.h"
#include "engine/ui/BackKey.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/Sprite.h"

namespace {
// These distances are in the board's own unscaled units: all they place is added under board_ and
// follows its scale.
constexpr float kInBoardTopGap = 15;
constexpr float kServiceRowRaise = 75;
constexpr float kPrivacyRowDrop = 15;
constexpr lge::Size kRowTapArea{200, 70};
constexpr float kLinkRightGap = 20;
constexpr float kCheckInset = 30;
constexpr float kOkBottom = 10;
const lge::Color3B kPressedTint(160, 160, 160);
const lge::Color3B kDisabledTint(120, 120, 120);

// Loads the same image again and darkens it, so the pressed and disabled looks need no pictures of
// their own.
lge::Sprite* tinted(const char* file, const lge::Color3B& tint) {
    lge::Sprite* sprite = lge::Sprite::create(file);
    sprite->setColor(tint);
    return sprite;
}
}  // namespace

lge::Scene* AgreeLayer::createScene() {
    lge::Scene* scene = lge::Scene::create();
    scene->addChild(AgreeLayer::create());
    return scene;
}

AgreeLayer* AgreeLayer::create() {
    auto* layer = new AgreeLayer();
    layer->autorelease();
    layer->init();
    return layer;
}

// Builds everything under board_. The checks start hidden and OK starts disabled, which matches
// both flags being false, so refreshOk is first needed when a row is tapped.
bool AgreeLayer::init() {
    setName("AgreeLayer");
    lge::Director* director = lge::Director::getInstance();
    const lge::Size visible = director->getVisibleSize();
    const lge::Vec2 origin = director->getVisibleOrigin();

    board_ = lge::Sprite::create(kBoard);
    board_->setName("AgreeBoard");
    const lge::Size size = board_->getContentSize();
    // An image without a size would divide by zero. The smaller ratio keeps the whole board in
    // view: an 800x600 board in a 1280x720 view has ratios 1.6 and 1.2, takes 1.2 and covers
    // 960x720.
    if (size.width > 0 && size.height > 0)
        board_->setScale(std::min(visible.width / size.width, visible.height / size.height));
    board_->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    addChild(board_);

    const float midX = size.width / 2;
    lge::Sprite* inBoard = lge::Sprite::create(kInBoard);
    // Anchored at its top middle, so the gap is measured from the board's top edge to this
    // picture's top edge.
    inBoard->setAnchorPoint({0.5f, 1.0f});
    inBoard->setPosition(midX, size.height - kInBoardTopGap);
    board_->addChild(inBoard);

    lge::Sprite* rows[2] = {lge::Sprite::create(kServiceRow), lge::Sprite::create(kPrivacyRow)};
    rows[0]->setPosition(midX, size.height / 2 + kServiceRowRaise);
    rows[1]->setPosition(midX, size.height / 2 - kPrivacyRowDrop);
    rows[0]->setName("AgreeServiceRow");
    rows[1]->setName("AgreePrivacyRow");

    std::vector<lge::MenuItem*> items;
    const auto touched = [this](lge::Ref* sender) { cb_button_touched(sender); };
    const char* tapNames[2] = {"AgreeServiceTap", "AgreePrivacyTap"};
    const char* linkNames[2] = {"AgreeServiceLink", "AgreePrivacyLink"};
    // Pointers to the members let the loop fill them. In each array, index 0 is the service row
    // and index 1 the privacy row; keep that order in step with the tags chosen below.
    lge::Sprite** checks[2] = {&serviceCheck_, &privacyCheck_};
    const char* checkNames[2] = {"AgreeServiceCheck", "AgreePrivacyCheck"};
    for (int i = 0; i < 2; ++i) {
        board_->addChild(rows[i]);
        // Read after the row has its position. The box is in board coordinates, which the tap
        // area, link and check below share.
        const lge::Rect row = rows[i]->getBoundingBox();
        const float rowY = rows[i]->getPositionY();

        // An item without a picture: a touch area that starts at the row's left edge and is
        // centred on its height.
        lge::MenuItem* tap = lge::MenuItem::create(touched);
        tap->setContentSize(kRowTapArea);
        tap->setAnchorPoint({0.0f, 0.5f});
        tap->setPosition(row.getMinX(), rowY);
        tap->setTag(i == 0 ? kTagServiceRow : kTagPrivacyRow);
        tap->setName(tapNames[i]);
        items.push_back(tap);

        lge::MenuItemSprite* link = lge::MenuItemSprite::create(
            lge::Sprite::create(kLink), tinted(kLink, kPressedTint), touched);
        // Anchored at its right edge, so the gap holds whatever the link picture's width.
        link->setAnchorPoint({1.0f, 0.5f});
        link->setPosition(row.getMaxX() - kLinkRightGap, rowY);
        link->setTag(i == 0 ? kTagServiceLink : kTagPrivacyLink);
        link->setName(linkNames[i]);
        items.push_back(link);

        lge::Sprite* check = lge::Sprite::create(kCheck);
        check->setPosition(row.getMinX() + kCheckInset, rowY);
        check->setVisible(false);
        check->setName(checkNames[i]);
        board_->addChild(check, 1);
        *checks[i] = check;
    }

    okItem_ = lge::MenuItemSprite::create(lge::Sprite::create(kOk), tinted(kOk, kPressedTint),
                                          tinted(kOk, kDisabledTint), touched);
    okItem_->setAnchorPoint({0.5f, 0.0f});
    okItem_->setPosition(midX, kOkBottom);
    okItem_->setTag(kTagOk);
    okItem_->setName("AgreeOk");
    okItem_->setEnabled(false);
    items.push_back(okItem_);

    lge::Menu* menu = lge::Menu::createWithArray(items);
    // The items were placed in board coordinates; a menu at the board's origin keeps them there
    // without a shift.
    menu->setPosition(0, 0);
    board_->addChild(menu, 2);

    // The pointer is kept because both ways out of the screen must remove this listener.
    keyListener_ = lge::listenForBackKey(this, [this] { onBackKey(); });
    lge::log("agree: the agreement screen is shown");
    return true;
}

// The two flags are the state and the sprites only mirror it, so this must follow each change of a
// flag.
void AgreeLayer::refreshOk() {
    serviceCheck_->setVisible(serviceChecked);
    privacyCheck_->setVisible(privacyChecked);
    okItem_->setEnabled(serviceChecked && privacyChecked);
}

void AgreeLayer::cb_button_touched(lge::Ref* item) {
    auto* node = dynamic_cast<lge::Node*>(item);
    // The cast gives null for a sender that is not a node. Once left_ is set, further taps are
    // ignored, so a second tap on OK cannot save or change scene again.
    if (!node || left_) return;
    switch (node->getTag()) {
        case kTagServiceRow:
            serviceChecked = !serviceChecked;
            refreshOk();
            break;
        case kTagPrivacyRow:
            privacyChecked = !privacyChecked;
            refreshOk();
            break;
        // Opening a page leaves both flags as they were; reading it is not a condition for OK.
        case kTagServiceLink:
            AgreeManager::getInstance()->click_service_policy();
            break;
        case kTagPrivacyLink:
            AgreeManager::getInstance()->click_personal_policy();
            break;
        case kTagOk: {
            // Tested again because the flags are public: one changed without refreshOk would leave
            // the button's enabled state out of date.
            if (!serviceChecked || !privacyChecked) return;
            // Set before the work below, so that neither another tap nor the Back key can act
            // while the screen is being left.
            left_ = true;
            keyListener_->setEnabled(false);
            okItem_->setEnabled(false);
            lge::Director* director = lge::Director::getInstance();
            director->getEventDispatcher()->removeEventListener(keyListener_);
            // The agreement is stored and flushed before the next scene is created.
            AgreeManager::getInstance()->cdn_data_save();
            lge::log("agree: agreed");
            // On as the launch would have gone without the agreement.
            GdprManager* gdpr = GdprManager::getInstance();
            // The consent scene comes first while its dialog is due or the IP check is still open.
            // This is read once, at the moment of the tap.
            director->replaceScene(gdpr->mustShowConsentScene() ? GdprScene::createScene()
                                                                : IntroScene::createScene());
            break;
        }
        default:
            break;
    }
}

// Shares left_ with the OK path, so whichever comes first wins. Nothing is saved here: checked
// rows are lost, and the next launch decides again from the stored settings.
void AgreeLayer::onBackKey() {
    if (left_) return;
    left_ = true;
    lge::Director* director = lge::Director::getInstance();
    director->getEventDispatcher()->removeEventListener(keyListener_);
    lge::log("agree: Back ends the game");
    director->end();
}
