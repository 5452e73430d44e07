// View: the drawing surface's pixel size and how the design space maps onto it.
#pragma once

#include <string>

#include "engine/core/Geometry.h"

namespace lge {

enum class ResolutionPolicy { Unset, ExactFit, ShowAll, NoBorder };

// The drawing surface: its pixel size and how the design space maps onto it.
class View {
  public:
    explicit View(const std::string& name) : name_(name) {}
    const std::string& getName() const { return name_; }

    void setFrameSize(float width, float height) { frameSize_ = Size(width, height); }
    const Size& getFrameSize() const { return frameSize_; }

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }

    // Exact fit stretches each axis on its own.
    float getScaleX() const;
    float getScaleY() const;
    // A point in window pixels (origin top left) to design coordinates (origin lower left).
    Vec2 frameToDesign(const Vec2& pixel) const;
    Vec2 designToFrame(const Vec2& design) const;

  private:
    float scaleForAxis(float axisScale) const;

    std::string name_;
    Size frameSize_{720, 1280};
    Size designSize_{720, 1280};
    ResolutionPolicy policy_ = ResolutionPolicy::Unset;
};

}  // namespace lge
