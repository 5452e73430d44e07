// The agreement screen's stand-in.
#include "consent/AgreeScene.h"

#include "app/PlaceholderScene.h"

lge::Scene* AgreeScene::createScene() {
    return makePlaceholderScene("AgreeScene", "AgreeScene");
}
