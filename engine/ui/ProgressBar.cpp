// The progress bar's drawing and its progress actions.
#include "engine/ui/ProgressBar.h"

#include <algorithm>
#include <sstream>

#include "engine/render/Renderer.h"

namespace lge {

ProgressBar* ProgressBar::create(Sprite* sprite) {
    ProgressBar* bar = new ProgressBar();
    bar->autorelease();
    bar->setSprite(sprite);
    return bar;
}

// The sprite is held by reference but not added as a child; `draw` reads its texture, rectangle
// and colour and paints the picture itself. The bar's size is taken from the sprite here.
void ProgressBar::setSprite(Sprite* sprite) {
    sprite_ = sprite;
    setContentSize(sprite ? sprite->getContentSize() : Size());
}

void ProgressBar::setPercentage(float percentage) {
    percentage_ = std::clamp(percentage, kMinPercentage, kMaxPercentage);
}

void ProgressBar::setMidpoint(const Vec2& midpoint) {
    // Staying within 0..1 keeps the visible part inside the content rectangle, whatever the
    // percentage.
    midpoint_ = Vec2(std::clamp(midpoint.x, 0.0f, 1.0f), std::clamp(midpoint.y, 0.0f, 1.0f));
}

void ProgressBar::setBarChangeRate(const Vec2& rate) {
    barChangeRate_ = Vec2(std::clamp(rate.x, 0.0f, 1.0f), std::clamp(rate.y, 0.0f, 1.0f));
}

Rect ProgressBar::getVisibleRect() const {
    const Size& size = getContentSize();
    const float alpha = percentage_ / kMaxPercentage;
    // Shown fraction of each axis: all of it at rate 0, `alpha` of it at rate 1.
    const float shownX = 1 - barChangeRate_.x * (1 - alpha);
    const float shownY = 1 - barChangeRate_.y * (1 - alpha);
    // The hidden share is split around the midpoint. For a 200 by 20 bar at 25 % with rate (1, 0),
    // `shownX` is 0.25 and `shownY` is 1: midpoint x 0 shows 0 to 50, 0.5 shows 75 to 125, and 1
    // shows 150 to 200.
    const float startX = midpoint_.x * (1 - shownX);
    const float startY = midpoint_.y * (1 - shownY);
    return Rect(startX * size.width, startY * size.height, shownX * size.width,
                shownY * size.height);
}

void ProgressBar::draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity,
                       const Color3B& color) {
    if (!sprite_ || !sprite_->getTexture()) return;
    const Size& size = getContentSize();
    // Can be empty, for example at 0 % with a rate of 1. Nothing is drawn then, and the size check
    // also protects the divisions below.
    const Rect shown = getVisibleRect();
    if (size.width <= 0 || size.height <= 0 || shown.size.width <= 0 || shown.size.height <= 0)
        return;

    // Fractions of the picture: u left to right, v top to bottom (pictures run downwards).
    const float u0 = shown.getMinX() / size.width, u1 = shown.getMaxX() / size.width;
    // Node y runs upwards, so the axis is flipped: the lowest quarter of the bar, 0 to 5 of 20,
    // becomes v 0.75 to 1.
    const float v0 = 1 - shown.getMaxY() / size.height, v1 = 1 - shown.getMinY() / size.height;
    const Rect& source = sprite_->getTextureRect();
    // Width and height are those of the upright picture. A rotated picture takes `h` across and
    // `w` down on the sheet, which is why the offsets swap below while the part's size does not.
    const float w = source.size.width, h = source.size.height;
    Rect part;
    if (sprite_->isTextureRectRotated()) {
        // Stored a quarter turn clockwise: picture x runs down the sheet, picture y leftwards.
        part = Rect(source.origin.x + (1 - v1) * h, source.origin.y + u0 * w, (u1 - u0) * w,
                    (v1 - v0) * h);
    } else {
        part =
            Rect(source.origin.x + u0 * w, source.origin.y + v0 * h, (u1 - u0) * w, (v1 - v0) * h);
    }
    // The sprite's own colour and opacity are multiplied in here because the bar draws in its
    // place. A factor of 255 changes nothing; 200 with 128 gives 100, rounded down.
    const Color3B& own = sprite_->getColor();
    const Color4B tint(static_cast<uint8_t>(own.r * color.r / 255),
                       static_cast<uint8_t>(own.g * color.g / 255),
                       static_cast<uint8_t>(own.b * color.b / 255),
                       static_cast<uint8_t>(sprite_->getOpacity() * opacity / 255));
    // The piece is moved to where it belongs in the bar; otherwise a bar filling from the right
    // would be drawn at the left edge.
    renderer.drawTexture(sprite_->getTexture(), part, sprite_->isTextureRectRotated(),
                         transform * AffineTransform::translation(shown.origin.x, shown.origin.y),
                         shown.size, tint);
}

std::string ProgressBar::describe() const {
    std::ostringstream out;
    out << "ProgressBar " << percentage_ << "% of '" << (sprite_ ? sprite_->getPictureName() : "")
        << "' " << Node::describe();
    return out.str();
}

// ---- actions --------------------------------------------------------------------------------

ProgressTo* ProgressTo::create(float duration, float percentage) {
    auto* action = new ProgressTo(duration, percentage);
    action->autorelease();
    return action;
}

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The start value is read when the action starts, not when it is created, so it continues from
    // whatever an earlier action left.
    if (auto* bar = dynamic_cast<ProgressBar*>(target)) from_ = bar->getPercentage();
}

void ProgressTo::update(float t) {
    // On a target that is not a progress bar the action does nothing.
    auto* bar = dynamic_cast<ProgressBar*>(target_);
    if (!bar) return;
    // The last step sets the target value itself, not an interpolation that may fall short.
    bar->setPercentage(t >= 1.0f ? to_ : from_ + (to_ - from_) * t);
}

ProgressFromTo* ProgressFromTo::create(float duration, float from, float to) {
    auto* action = new ProgressFromTo(duration, from, to);
    action->autorelease();
    return action;
}

void ProgressFromTo::update(float t) {
    auto* bar = dynamic_cast<ProgressBar*>(target_);
    if (!bar) return;
    // The start value is fixed at creation, so the bar's current percentage is ignored: from 20 to
    // 80, t = 0.5 sets 50. At the end `to_` is set directly to avoid rounding.
    bar->setPercentage(t >= 1.0f ? to_ : from_ + (to_ - from_) * t);
}

}  // namespace lge
