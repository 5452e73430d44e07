// The main menu's stand-in.
#include "menu/LevelScene.h"

#include "app/PlaceholderScene.h"

lge::Scene* LevelScene::createScene() {
    return makePlaceholderScene(kSceneName, "Main menu");
}
