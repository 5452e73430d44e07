// The more-games screen's stand-in.
#include "promo/MoreScene.h"

#include "app/PlaceholderScene.h"

lge::Scene* MoreScene::createScene() {
    return makePlaceholderScene(kSceneName, "More games");
}
