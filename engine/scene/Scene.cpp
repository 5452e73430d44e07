// Scene and Layer: roots and full-screen containers of the tree.
#include "engine/scene/Scene.h"

#include <sstream>

#include "engine/render/Renderer.h"
#include "engine/scene/SceneHost.h"

namespace lge {

// Sets up the full-screen nodes of the tree and draws the filled one. Scene and Layer read the
// design size once, in their constructors, so a later change of design space does not resize them.
// The create methods return autoreleased nodes, which a caller must retain or attach to keep.
Scene::Scene() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(sceneHost().designSize());
}

Scene* Scene::create() {
    Scene* scene = new Scene();
    scene->autorelease();
    return scene;
}

std::string Scene::describe() const {
    return "Scene " + Node::describe();
}

Layer::Layer() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(sceneHost().designSize());
}

Layer* Layer::create() {
    Layer* layer = new Layer();
    layer->autorelease();
    return layer;
}

std::string Layer::describe() const {
    return "Layer " + Node::describe();
}

ColorLayer* ColorLayer::create(const Color4B& color) {
    const Size design = sceneHost().designSize();
    return create(color, design.width, design.height);
}

ColorLayer* ColorLayer::create(const Color4B& color, float width, float height) {
    ColorLayer* layer = new ColorLayer();
    // Layer's constructor has already set the design size; this replaces it.
    layer->setContentSize({width, height});
    layer->setColor(color.rgb());
    layer->setOpacity(color.a);
    layer->autorelease();
    return layer;
}

void ColorLayer::draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity,
                      const Color3B& color) {
    // Fills with the opacity and colour passed in, not the node's own, so what the caller combined
    // from ancestors shows.
    renderer.drawSolidRect(transform, getContentSize(), Color4B(color, opacity));
}

std::string ColorLayer::describe() const {
    std::ostringstream out;
    // Without int() the stream would print a uint8_t as a character.
    out << "ColorLayer rgb(" << int(getColor().r) << "," << int(getColor().g) << ","
        << int(getColor().b) << ") alpha " << int(getOpacity()) << " " << Node::describe();
    return out.str();
}

}  // namespace lge
