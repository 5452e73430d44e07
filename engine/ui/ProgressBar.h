// ProgressBar: a bar that shows part of a sprite's picture, and the actions that move it.
#pragma once

#include "engine/core/Ref.h"
#include "engine/runtime/Action.h"
#include "engine/scene/Node.h"
#include "engine/ui/Sprite.h"

namespace lge {

// A bar that shows part of a sprite's picture. The shown part grows from the midpoint along
// the axes whose change rate is non-zero: midpoint (0, y) with rate (1, 0) fills from the left,
// (1, y) from the right, (0.5, y) from the centre out. An axis with rate 0 always shows in full.
class ProgressBar : public Node {
  public:
    static constexpr float kMinPercentage = 0;
    static constexpr float kMaxPercentage = 100;

    static ProgressBar* create(Sprite* sprite);

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return sprite_.get(); }

    // Clamped to 0..100.
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return midpoint_; }
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return barChangeRate_; }

    // The shown part in node space (the sprite's content rectangle at 100 %).
    Rect getVisibleRect() const;

    void draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity,
              const Color3B& color) override;
    std::string describe() const override;

  protected:
    ProgressBar() { setAnchorPoint({0.5f, 0.5f}); }

  private:
    Ptr<Sprite> sprite_;
    float percentage_ = 0;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1, 1};
};

// Moves a progress bar's percentage from where it is to `percentage`, ending exactly there.
class ProgressTo : public ActionInterval {
  public:
    static ProgressTo* create(float duration, float percentage);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    ProgressTo(double duration, float percentage) : ActionInterval(duration), to_(percentage) {}
    float from_ = 0;
    float to_;
};

// Moves a progress bar's percentage from `from` to `to`, ending exactly at `to`.
class ProgressFromTo : public ActionInterval {
  public:
    static ProgressFromTo* create(float duration, float from, float to);
    void update(float t) override;

  protected:
    ProgressFromTo(double duration, float from, float to)
        : ActionInterval(duration), from_(from), to_(to) {}
    float from_;
    float to_;
};

}  // namespace lge
