// Letterbox: the design space shown whole and undistorted inside a surface of another shape.
#pragma once

#include "engine/core/Geometry.h"

namespace lge {

// The largest rectangle of `design`'s shape centred in `outer`, in `outer`'s units with the
// origin at the top left (as windows and pixels count). The rest of `outer` is the bands.
// A degenerate size on either side gives the whole of `outer`.
Rect letterboxRect(const Size& outer, const Size& design);

// A point of `outer` (origin top left) in design coordinates (origin lower left), through the
// letterbox; points on the bands map outside the design space.
Vec2 letterboxToDesign(const Vec2& point, const Size& outer, const Size& design);

}  // namespace lge
