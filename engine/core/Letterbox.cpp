// Fitting the design space into a surface with bands, and mapping points through it.
#include "engine/core/Letterbox.h"

#include <algorithm>

namespace lge {

Rect letterboxRect(const Size& outer, const Size& design) {
    if (outer.width <= 0 || outer.height <= 0 || design.width <= 0 || design.height <= 0)
        return Rect(0, 0, std::max(0.0f, outer.width), std::max(0.0f, outer.height));
    // The smaller ratio lets both sides fit. A 720 by 1280 design in 1000 by 1000 gets min(1.389,
    // 0.781), so it is 562.5 by 1000 with bands 218.75 wide left and right.
    const float scale = std::min(outer.width / design.width, outer.height / design.height);
    const float width = design.width * scale;
    const float height = design.height * scale;
    return Rect((outer.width - width) / 2, (outer.height - height) / 2, width, height);
}

Vec2 letterboxToDesign(const Vec2& point, const Size& outer, const Size& design) {
    const Rect area = letterboxRect(outer, design);
    // An outer size without area would mean dividing by zero below.
    if (area.size.width <= 0 || area.size.height <= 0) return Vec2();
    const float x = (point.x - area.origin.x) / area.size.width * design.width;
    const float y = (point.y - area.origin.y) / area.size.height * design.height;
    // Flips y, which counts down in `outer` but up in the design.
    return Vec2(x, design.height - y);
}

}  // namespace lge
