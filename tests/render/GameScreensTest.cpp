// The game's own screens drawn off-screen with the shipped pictures and fonts: the title, a
// board of side 10, one of side 15 and the clear screen, against small reference pictures.
#include <memory>
#include <string>

#include "RenderTestSupport.h"
#include "app/OpenScene.h"
#include "data/AppMgr.h"
#include "data/StageSolver.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/backend/sdl/TtfFontMetrics.h"
#include "engine/platform/InProcessHost.h"
#include "engine/platform/Jni.h"
#include "engine/platform/TextureCache.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/FontMetrics.h"
#include "play/PlayScene.h"
#include "tests/support/SceneHarness.h"

namespace rendertest {
namespace {

// The content the game ships, not the plain stand-in pictures of the scene tests.
const std::string kContent = LG_SOURCE_DIR "/assets";

class GameScreenTest : public ::testing::Test {
  protected:
    // A quarter of the design size: enough to see a picture missing or out of place.
    static constexpr int kWidth = 180;
    static constexpr int kHeight = 320;

    void SetUp() override {
        useHeadlessDrivers();
        harness_ = std::make_unique<lgtest::SceneHarness>(kContent);
        host_ = std::make_shared<lge::InProcessHost>();
        host_->setPermissive(true);
        lge::Jni::setBackend(host_);
        fonts_ = std::make_shared<lge::SdlFontLibrary>();
        lge::FontMetrics::install(std::make_shared<lge::TtfFontMetrics>(fonts_));
        canvas_ = std::make_unique<lge::SdlOffscreenCanvas>(kWidth, kHeight, fonts_);
        ASSERT_TRUE(canvas_->isOpen());
        lge::Director::getInstance()->setRenderer(&canvas_->renderer());

        AppMgr* app = AppMgr::sharedAppMgr();
        AppMgr::srand(7);
        app->languageIndex = StageSolver::kEnglishLanguageId;
        app->uiLanguage = StageSolver::kEnglishLanguageId;
        app->tutorial = true;  // played before: no tutorial over the board
        app->agree_kr = true;
    }

    void TearDown() override {
        lge::Director::getInstance()->setRenderer(nullptr);
        harness_.reset();  // ends the scenes (and joins the title's loader)
        lge::Jni::setBackend(nullptr);
        lge::TextureCache::getInstance().removeAllTextures();
        lge::FontMetrics::install(nullptr);
        canvas_.reset();
        fonts_.reset();
    }

    Image screen() {
        SDL_Surface* frame = canvas_->renderer().readFrame();
        Image image = Image::fromSurface(frame);
        if (frame) SDL_FreeSurface(frame);
        return image;
    }

    PlayScene* play(int stage) {
        AppMgr* app = AppMgr::sharedAppMgr();
        app->getStageSolver()->loadLanguageDb(StageSolver::kEnglishLanguageId);
        app->stageToPlay = stage;
        lge::Director::getInstance()->runWithScene(PlayScene::createScene(stage));
        harness_->runFor(1.5);  // the board's pops are over
        for (lge::Node* child : harness_->scene()->getChildren())
            if (auto* scene = dynamic_cast<PlayScene*>(child)) return scene;
        return nullptr;
    }

    std::unique_ptr<lgtest::SceneHarness> harness_;
    std::shared_ptr<lge::InProcessHost> host_;
    std::shared_ptr<lge::SdlFontLibrary> fonts_;
    std::unique_ptr<lge::SdlOffscreenCanvas> canvas_;
};

TEST_F(GameScreenTest, TitleWhileTheGaugeFills) {
    lge::Director::getInstance()->runWithScene(OpenScene::createScene());
    harness_->runFor(1.2);
    expectMatchesReference(screen(), "game_title");
}

struct Board {
    int stage;
    const char* reference;
};
void PrintTo(const Board& board, std::ostream* out) {
    *out << "stage " << board.stage;
}

class BoardScreenTest : public GameScreenTest, public ::testing::WithParamInterface<Board> {};

TEST_P(BoardScreenTest, BoardWithItsStartLetters) {
    ASSERT_NE(play(GetParam().stage), nullptr);
    expectMatchesReference(screen(), GetParam().reference);
}

INSTANTIATE_TEST_SUITE_P(Sides, BoardScreenTest,
                         ::testing::Values(Board{2, "game_board_10"}, Board{3000, "game_board_15"}),
                         [](const ::testing::TestParamInfo<Board>& info) {
                             return std::string(info.param.reference);
                         });

TEST_F(GameScreenTest, ClearScreen) {
    PlayScene* scene = play(2);
    ASSERT_NE(scene, nullptr);
    scene->AllClear();
    harness_->runFor(2.0);
    expectMatchesReference(screen(), "game_clear");
}

}  // namespace
}  // namespace rendertest
