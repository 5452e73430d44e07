/*
 * Passes the scene name and a title to makePlaceholderScene and returns its scene.
 */
#include "promo/MoreScene.h"

#include "app/PlaceholderScene.h"

lge::Scene* MoreScene::createScene() {
    return makePlaceholderScene(kSceneName, "More games");
}
