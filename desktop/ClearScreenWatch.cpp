// When the stage-clear screen has finished appearing.
#include "ClearScreenWatch.h"

#include "engine/scene/Scene.h"
#include "play/PlayScene.h"

#include <string>

namespace {
// Searches depth first, so of several nodes with the same name the first in child order wins.
const lge::Node* findNamed(const lge::Node* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->getName() == name) return root;
    for (const lge::Node* child : root->getChildren())
        if (const lge::Node* found = findNamed(child, name)) return found;
    return nullptr;
}
}  // namespace

bool clearScreenSettled(const PlayScene& scene) {
    if (!scene.clearScreenShown || !scene.clearLayer) return false;
    const lge::ColorLayer* layer = scene.clearLayer;
    if (layer->getScale() <= 0 || !layer->isVisibleInTree()) return false;
    const lge::Node* menu = findNamed(layer, "ResultMenu");
    // A missing button counts as not settled. Growing in runs as an action on the button, so none
    // running means it has its final size.
    return menu && menu->getNumberOfRunningActions() == 0;
}
