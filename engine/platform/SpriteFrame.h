// SpriteFrame: one picture inside a sprite sheet.
#pragma once

#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/platform/Texture.h"

namespace lge {

// One picture inside a sprite sheet: the sheet's texture and where on it the picture lies.
// `rect` is in sheet pixels; when `rotated`, the picture is stored turned a quarter clockwise,
// so `rect` holds it with width and height as drawn (the sheet area is height x width).
// `offset` and `originalSize` describe the trimmed transparent border.
class SpriteFrame : public Ref {
  public:
    SpriteFrame(std::string name, Texture* texture, const Rect& rect, bool rotated,
                const Vec2& offset, const Size& originalSize)
        : name_(std::move(name)),
          texture_(texture),
          rect_(rect),
          rotated_(rotated),
          offset_(offset),
          originalSize_(originalSize) {}

    const std::string& getName() const { return name_; }
    // May be nullptr when the sheet's picture could not be read; the frame still has its size.
    Texture* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    const Vec2& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }

  private:
    std::string name_;
    Ptr<Texture> texture_;
    Rect rect_;
    bool rotated_;
    Vec2 offset_;
    Size originalSize_;
};

}  // namespace lge
