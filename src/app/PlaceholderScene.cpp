// Building a stand-in scene that shows its name.
#include "app/PlaceholderScene.h"
#include "app/SkyFade.h"

#include "engine/ui/Label.h"

namespace {
// Builds a scene with one sky-coloured layer and a caption on it; the name is set on that layer
// and not on the returned scene, so a lookup must go through the scene's children.
constexpr float kCaptionSize = 40;
const lge::Color4B kBackdrop(kSkyColor, 255);
const lge::Color3B kCaptionColour(40, 60, 90);
}  // namespace

lge::Scene* makePlaceholderScene(const std::string& name, const std::string& caption) {
    lge::Scene* scene = lge::Scene::create();
    lge::ColorLayer* layer = lge::ColorLayer::create(kBackdrop);
    layer->setName(name);
    scene->addChild(layer);
    lge::Label* label = lge::Label::createWithSystemFont(caption, "", kCaptionSize);
    label->setPosition(360, 640);
    label->setTextColor(lge::Color4B(kCaptionColour, 255));
    layer->addChild(label);
    return scene;
}
