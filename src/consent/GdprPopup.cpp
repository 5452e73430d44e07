// The GDPR dialog: its nodes from the sprite sheet, its three forms and their buttons.
#include "consent/GdprPopup.h"

#include "consent/GdprManager.h"
#include "data/AppMgr.h"
#include "data/StageSolver.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SpriteFrameCache.h"
#include "engine/runtime/Action.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/EventDispatcher.h"
#include "engine/ui/BackKey.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/Sprite.h"

namespace {
// Builds the consent dialog once and lets its three forms share the nodes: init creates both
// titles and every button, while showForm only switches visibility and records the form in form_.
// The answer buttons and the Back key end in handlers that branch on form_ and then change the
// form, close the dialog or end the application. Both ways out set finished_, after which later
// answers are ignored. The right sprite sheet has to be loaded before the first node is made.
constexpr float kScreenWidth = 720;
constexpr float kScreenHeight = 1280;
constexpr lge::Vec2 kGdprTitleAt{254, 610};
constexpr lge::Vec2 kNoticeTitleAt{338, 610};
constexpr lge::Vec2 kGdprTextOffset{290, -153};
constexpr lge::Vec2 kNoticeTextOffset{72, -153};
const lge::Color3B kPressedTint(170, 170, 170);
}  // namespace

GdprPopup* GdprPopup::CreateLayer(int form, CloseAction onClose) {
    auto* popup = new GdprPopup();
    popup->autorelease();
    popup->init(form, std::move(onClose));
    return popup;
}

std::string GdprPopup::sheetForLanguage(int uiLanguage) {
    if (uiLanguage < 0 || uiLanguage >= StageSolver::kLanguageCount ||
        uiLanguage == StageSolver::kEnglishLanguageId)
        return kSheet;
    const std::string own =
        std::string("pList/gdpr_") + StageSolver::languageCodeForId(uiLanguage) + ".plist";
    return lge::FileUtils::getInstance().isFileExist(own) ? own : kSheet;
}

namespace {
// The frames of all sheets share their names: only the language's own sheet may be loaded.
void loadSheetFor(int uiLanguage) {
    lge::SpriteFrameCache& cache = lge::SpriteFrameCache::getInstance();
    const std::string wanted = GdprPopup::sheetForLanguage(uiLanguage);
    // Ids that resolve to the wanted sheet are skipped, so opening the dialog again in the same
    // language unloads and reloads nothing.
    for (int id = 0; id < StageSolver::kLanguageCount; ++id) {
        const std::string other = GdprPopup::sheetForLanguage(id);
        if (other != wanted && cache.isSpriteFramesWithFileLoaded(other))
            cache.removeSpriteFramesFromFile(other);
    }
    if (!cache.isSpriteFramesWithFileLoaded(wanted)) cache.addSpriteFramesWithFile(wanted);
}
}  // namespace

void GdprPopup::openReview(lge::Node* panel, CloseAction onClosed) {
    // A null panel, or one that is not in a scene, falls back to the running scene. With neither,
    // no dialog is made and onClosed does not run.
    lge::Node* scene = panel ? panel->getScene() : nullptr;
    if (!scene) scene = lge::Director::getInstance()->getRunningScene();
    if (!scene) return;
    // On the scene itself: the dialog scales itself, the menu's layers are scaled already.
    scene->addChild(CreateLayer(GDPR_REVIEW, std::move(onClosed)), kOverMenuZ);
}

lge::MenuItem* GdprPopup::button(const char* frame, const char* name, float x, float y,
                                 void (GdprPopup::*action)()) {
    lge::Sprite* pressed = lge::Sprite::createWithSpriteFrameName(frame);
    pressed->setColor(kPressedTint);
    // The callback holds a plain pointer to the dialog, so the item must not outlive it; init puts
    // each button into the dialog's own menu.
    lge::MenuItemSprite* item =
        lge::MenuItemSprite::create(lge::Sprite::createWithSpriteFrameName(frame), pressed,
                                    [this, action](lge::Ref*) { (this->*action)(); });
    item->setPosition(x, y);
    item->setName(name);
    return item;
}

bool GdprPopup::init(int form, CloseAction onClose) {
    setName("GdprPopup");
    AppMgr* app = AppMgr::sharedAppMgr();
    loadSheetFor(app->uiLanguage);
    lge::Director* director = lge::Director::getInstance();
    const lge::Size visible = director->getVisibleSize();
    const lge::Vec2 origin = director->getVisibleOrigin();

    root_ = lge::Node::create();
    addChild(root_);
    lge::ColorLayer* dim =
        lge::ColorLayer::create(lge::Color4B(0, 0, 0, kDimAlpha), kScreenWidth, kScreenHeight);
    // Cancels the layer scale set near the end of init: with layerScaleX 0.8 the dim layer gets
    // 1.25, and 0.8 * 1.25 = 1 keeps it 720 units wide. Neither scale may be 0.
    dim->setScale(1 / app->layerScaleX, 1 / app->layerScaleY);
    root_->addChild(dim);

    lge::Sprite* board = lge::Scale9Sprite::createWithSpriteFrameName("gdpr/board.webp");
    board->setName("GdprBoard");
    board->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    root_->addChild(board);

    gdprTitle_ = lge::Sprite::createWithSpriteFrameName("gdpr/title_gdpr.webp");
    gdprTitle_->setName("GdprTitle");
    gdprTitle_->setPosition(kGdprTitleAt);
    // The text hangs on its title, so showing or hiding the title in showForm takes the text
    // along.
    lge::Sprite* gdprText = lge::Sprite::createWithSpriteFrameName("gdpr/content_gdpr.webp");
    gdprText->setPosition(kGdprTextOffset);
    gdprTitle_->addChild(gdprText);
    board->addChild(gdprTitle_);

    noticeTitle_ = lge::Sprite::createWithSpriteFrameName("gdpr/title_notice.webp");
    noticeTitle_->setName("GdprNoticeTitle");
    noticeTitle_->setPosition(kNoticeTitleAt);
    lge::Sprite* noticeText = lge::Sprite::createWithSpriteFrameName("gdpr/content_notice.webp");
    noticeText->setPosition(kNoticeTextOffset);
    noticeTitle_->addChild(noticeText);
    board->addChild(noticeTitle_);

    lge::MenuItem* learnMore =
        button("gdpr/learnmore.webp", "GdprLearnMore", 555, 292, &GdprPopup::OnClick_LearnMore);
    // agreeB_ and yes_ share one spot, disagree_ and no_ another; showForm keeps at most one of
    // each pair visible. learnMore has no field because it shows on every form.
    agreeA_ = button("gdpr/bt_agree_a.webp", "GdprAgreeA", 338, 130, &GdprPopup::OnClick_Yes);
    agreeB_ = button("gdpr/bt_agree_b.webp", "GdprAgreeB", 180, 130, &GdprPopup::OnClick_Yes);
    disagree_ = button("gdpr/bt_disagree.webp", "GdprDisagree", 496, 130, &GdprPopup::OnClick_No);
    yes_ = button("gdpr/bt_yes.webp", "GdprYes", 180, 130, &GdprPopup::OnClick_Yes);
    no_ = button("gdpr/bt_no.webp", "GdprNo", 496, 130, &GdprPopup::OnClick_No);
    lge::Menu* menu = lge::Menu::create(learnMore, agreeA_, agreeB_, disagree_, yes_, no_);
    menu->setPosition(0, 0);
    board->addChild(menu);

    setScale(app->layerScaleX, app->layerScaleY);

    keyListener_ = lge::listenForBackKey(this, [this] {
        if (finished_) return;
        // Handled two action steps later, after whatever else this key release sets off.
        runAction(
            lge::Sequence::create({lge::DelayTime::create(0), lge::CallFunc::create([this] {
                                       runAction(lge::Sequence::create(
                                           {lge::DelayTime::create(0),
                                            lge::CallFunc::create([this] { OnClick_Cancle(); })}));
                                   })}));
    });

    // showForm uses the titles and buttons without null checks, so it comes after all of them
    // exist.
    onClose_ = std::move(onClose);
    showForm(form);
    return true;
}

// A value outside the three forms would show the GDPR title with no answer button.
void GdprPopup::showForm(int form) {
    form_ = form;
    gdprTitle_->setVisible(form != GDPR_WITHDRAW);
    noticeTitle_->setVisible(form == GDPR_WITHDRAW);
    agreeA_->setVisible(form == GDPR_FIRST);
    agreeB_->setVisible(form == GDPR_REVIEW);
    disagree_->setVisible(form == GDPR_REVIEW);
    yes_->setVisible(form == GDPR_WITHDRAW);
    no_->setVisible(form == GDPR_WITHDRAW);
}

void GdprPopup::close() {
    // Set before onClose_ runs, so that an answer arriving during the callback cannot close the
    // dialog twice.
    finished_ = true;
    keyListener_->setEnabled(false);
    // Keep ourselves alive through the close action, which may replace the scene.
    retain();
    if (onClose_) onClose_();
    removeFromParent();
    release();
}

// Unlike close, this does not run onClose_, so a caller waiting for it does not move on while the
// application ends.
void GdprPopup::endApplication() {
    finished_ = true;
    keyListener_->setEnabled(false);
    lge::log("gdpr: the game ends from the consent dialog");
    lge::Director::getInstance()->end();
}

void GdprPopup::OnClick_Yes() {
    if (finished_) return;
    if (form_ == GDPR_WITHDRAW) {
        GdprManager::getInstance()->setDisAgree();
        finished_ = true;
        keyListener_->setEnabled(false);
        // Hidden rather than removed, because the delayed end runs as an action of this node; the
        // application ends 0.3 seconds later and onClose_ is not called.
        setVisible(false);
        runAction(
            lge::Sequence::create({lge::DelayTime::create(kEndDelay), lge::CallFunc::create([] {
                                       lge::log("gdpr: consent withdrawn; the game ends");
                                       lge::Director::getInstance()->end();
                                   })}));
        return;
    }
    GdprManager::getInstance()->setAgree();
    lge::log("gdpr: consent given");
    close();
}

void GdprPopup::OnClick_No() {
    if (finished_) return;
    switch (form_) {
        case GDPR_FIRST:
            endApplication();
            break;
        case GDPR_REVIEW:
            // Nothing is recorded yet: the same dialog turns into the withdrawal notice, and only
            // its yes calls setDisAgree.
            showForm(GDPR_WITHDRAW);
            break;
        default:
            close();
            break;
    }
}

void GdprPopup::OnClick_LearnMore() {
    GdprManager::getInstance()->goDetailView();
}

void GdprPopup::OnClick_Cancle() {
    // Checked again although the key listener did so: a button may have finished the dialog during
    // the two deferred steps.
    if (finished_) return;
    switch (form_) {
        case GDPR_FIRST:
            endApplication();
            break;
        case GDPR_REVIEW:
            // Backing out of the review is not a choice: the stored consent stays as it was.
            close();
            break;
        default:
            // On the withdrawal notice Back counts as no, which closes the dialog with the consent
            // unchanged.
            OnClick_No();
            break;
    }
}
