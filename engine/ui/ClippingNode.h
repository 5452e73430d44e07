// ClippingNode: shows its children only where its stencil is drawn.
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"

namespace lge {

// Shows its children only where its stencil is drawn (or, inverted, everywhere else). The
// stencil is a node of its own, placed in this node's space; pixels of the stencil with alpha
// at or below the threshold do not count (1.0: none but fully opaque ones, as the backend
// decides). Without a stencil the children are drawn unclipped.
class ClippingNode : public Node {
  public:
    static constexpr float kDefaultAlphaThreshold = 1.0f;

    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);

    void setStencil(Node* stencil);
    Node* getStencil() const { return stencil_.get(); }
    void setInverted(bool inverted) { inverted_ = inverted; }
    bool isInverted() const { return inverted_; }
    void setAlphaThreshold(float threshold);
    float getAlphaThreshold() const { return alphaThreshold_; }

    void visit(Renderer& renderer, const AffineTransform& parentTransform, uint8_t parentOpacity,
               const Color3B& parentColor) override;
    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    std::string describe() const override;

  protected:
    ClippingNode() = default;
    // The stencil runs (actions, callbacks) with this node unless it is in the tree itself.
    bool ownsStencilLifecycle() const;

  private:
    Ptr<Node> stencil_;
    bool inverted_ = false;
    float alphaThreshold_ = kDefaultAlphaThreshold;
};

}  // namespace lge
