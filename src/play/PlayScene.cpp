#include "play/PlayScene.h"

#include <string>

#include "app/PlaceholderScene.h"

lge::Scene* PlayScene::createScene(int stage) {
    return makePlaceholderScene(kSceneName, "Stage " + std::to_string(stage));
}
