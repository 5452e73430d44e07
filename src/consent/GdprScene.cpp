// The GDPR consent screen's stand-in.
#include "consent/GdprScene.h"

#include "app/PlaceholderScene.h"

lge::Scene* GdprScene::createScene() {
    return makePlaceholderScene("GdprScene", "GdprScene");
}
