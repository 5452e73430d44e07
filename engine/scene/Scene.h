// Scene (the root of a tree the director runs) and Layer (a full-screen container).
#pragma once

#include "engine/scene/Node.h"

namespace lge {

// Root of a tree the director runs. Covers the whole design space.
class Scene : public Node {
  public:
    static Scene* create();
    std::string describe() const override;

  protected:
    Scene();
};

// A full-screen container: positioned by its lower-left corner, scaled about its centre.
class Layer : public Node {
  public:
    static Layer* create();
    std::string describe() const override;

  protected:
    Layer();
};

// A layer filled with one colour; its colour and opacity are the fill's.
class ColorLayer : public Layer {
  public:
    static ColorLayer* create(const Color4B& color);
    static ColorLayer* create(const Color4B& color, float width, float height);
    void draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity,
              const Color3B& color) override;
    std::string describe() const override;

  protected:
    ColorLayer() = default;
};

}  // namespace lge
