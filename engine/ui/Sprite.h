// Sprite: a picture from a file or from a sprite-sheet frame.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/platform/SpriteFrame.h"
#include "engine/platform/Texture.h"
#include "engine/scene/Node.h"

namespace lge {

// A picture from a file or from a sprite-sheet frame. Its content size is the picture's size,
// its anchor the centre. A picture that cannot be found is reported once and the sprite stays
// empty (size 0, draws nothing) but still remembers the name it was asked for.
//
// With nine-slice on, the picture is cut by the cap insets into a 3 x 3 grid: the corners keep
// their size, the edges and the centre stretch to fill the preferred size.
class Sprite : public Node {
  public:
    static Sprite* create();
    static Sprite* create(const std::string& file);
    // A part of a file's picture, in picture pixels (origin top left).
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithTexture(Texture* texture);

    // Shows the picture of `file`; a missing file empties the sprite.
    void setTexture(const std::string& file);
    void setTexture(Texture* texture);
    Texture* getTexture() const { return texture_.get(); }
    // Picture region drawn, in texture pixels; changes the content size (unless nine-slice).
    void setTextureRect(const Rect& rect, bool rotated = false);
    const Rect& getTextureRect() const { return textureRect_; }
    bool isTextureRectRotated() const { return rotated_; }

    void setSpriteFrame(const std::string& frameName);
    void setSpriteFrame(SpriteFrame* frame);
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }

    // What a player sees: the frame name when the sprite shows a frame, otherwise the file
    // name as it was given. Kept even when the picture was missing.
    const std::string& getPictureName() const { return pictureName_; }
    // The file the pixels come from: the name given, or the sheet picture of a frame.
    const std::string& getTextureFile() const { return textureFile_; }
    const std::string& getSpriteFrameName() const { return frameName_; }
    // False when nothing could be found for the name asked for.
    bool hasPicture() const { return texture_.get() != nullptr; }

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    // ---- nine-slice -------------------------------------------------------------------------
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return scale9Enabled_; }
    // Centre part of the picture in picture pixels (origin top left). An empty rectangle cuts
    // the picture in thirds.
    void setCapInsets(const Rect& insets) { capInsets_ = insets; }
    const Rect& getCapInsets() const { return capInsets_; }
    // With nine-slice on, the size the picture is stretched to (the content size).
    void setPreferredSize(const Size& size);
    Size getPreferredSize() const { return getContentSize(); }
    // Nine-slice sprites take any content size; plain sprites follow their picture.
    void setContentSize(const Size& size) override;

    void draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity,
              const Color3B& color) override;
    std::string describe() const override;

    // Size of the untrimmed picture (a frame's original size).
    Size getPictureSize() const { return pictureSize_; }

  protected:
    Sprite();
    void clearPicture();
    void applyTexture(Texture* texture, const std::string& name);
    void updateSizeFromPicture();
    void drawNineSlice(Renderer& renderer, const AffineTransform& transform, const Color4B& tint);

  private:
    Ptr<Texture> texture_;
    Ptr<SpriteFrame> frame_;
    Rect textureRect_;
    bool rotated_ = false;
    // Where the trimmed region sits inside the untrimmed picture (frames from packed sheets).
    Vec2 trimOrigin_;
    Size pictureSize_;
    std::string pictureName_;
    std::string textureFile_;
    std::string frameName_;
    bool flippedX_ = false;
    bool flippedY_ = false;
    bool scale9Enabled_ = false;
    bool hasPreferredSize_ = false;
    Rect capInsets_;
};

// A sprite made for stretching: nine-slice is on from the start.
class Scale9Sprite : public Sprite {
  public:
    static Scale9Sprite* create(const std::string& file, const Rect& capInsets = Rect());
    static Scale9Sprite* createWithSpriteFrameName(const std::string& frameName,
                                                   const Rect& capInsets = Rect());

  protected:
    Scale9Sprite() = default;
};

}  // namespace lge
