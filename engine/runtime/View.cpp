// The view: the pixel size of the surface and the design-space mapping.
#include "engine/runtime/View.h"

#include <algorithm>

namespace lge {

// Maps between window pixels and design coordinates by one scale per axis and an offset that
// centres the scaled design area. Both conversions take these from the current sizes and policy,
// so they stay inverses of each other. The design size is a divisor, so a size that is not
// positive is ignored together with its policy.
void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0 || height <= 0) return;
    designSize_ = Size(width, height);
    policy_ = policy;
}

// For an 800x1280 frame and a 720x1280 design, ShowAll gives 1 on both axes and NoBorder about
// 1.11.
float View::scaleForAxis(float axisScale) const {
    const float sx = frameSize_.width / designSize_.width;
    const float sy = frameSize_.height / designSize_.height;
    switch (policy_) {
        case ResolutionPolicy::ShowAll:
            return std::min(sx, sy);
        case ResolutionPolicy::NoBorder:
            return std::max(sx, sy);
        default:
            return axisScale;  // exact fit (and unset) stretch each axis on its own
    }
}

float View::getScaleX() const {
    return scaleForAxis(frameSize_.width / designSize_.width);
}

float View::getScaleY() const {
    return scaleForAxis(frameSize_.height / designSize_.height);
}

Vec2 View::frameToDesign(const Vec2& pixel) const {
    const float sx = getScaleX(), sy = getScaleY();
    // In that ShowAll case the offset is 40, so pixel (40, 0) becomes design point (0, 1280).
    // Under NoBorder an offset can be negative.
    const float offsetX = (frameSize_.width - designSize_.width * sx) / 2;
    const float offsetY = (frameSize_.height - designSize_.height * sy) / 2;
    return {(pixel.x - offsetX) / sx, designSize_.height - (pixel.y - offsetY) / sy};
}

Vec2 View::designToFrame(const Vec2& design) const {
    const float sx = getScaleX(), sy = getScaleY();
    const float offsetX = (frameSize_.width - designSize_.width * sx) / 2;
    const float offsetY = (frameSize_.height - designSize_.height * sy) / 2;
    return {design.x * sx + offsetX, (designSize_.height - design.y) * sy + offsetY};
}

}  // namespace lge
