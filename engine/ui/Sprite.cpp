// Sprites: pictures from files or sheet frames, their drawing and nine-slice scaling.
#include "engine/ui/Sprite.h"

#include <algorithm>
#include <sstream>

#include "engine/core/ReportOnce.h"
#include "engine/platform/SpriteFrameCache.h"
#include "engine/platform/TextureCache.h"
#include "engine/render/Renderer.h"

namespace lge {

namespace {
// Cap insets left empty cut the picture in thirds.
constexpr float kDefaultCapFraction = 1.0f / 3.0f;
}  // namespace

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

// The sprite is handed to the autorelease mechanism, so a caller that wants to keep it must take
// its own reference or add it to a parent.
Sprite* Sprite::create() {
    Sprite* sprite = new Sprite();
    sprite->autorelease();
    return sprite;
}

Sprite* Sprite::create(const std::string& file) {
    Sprite* sprite = create();
    sprite->setTexture(file);
    return sprite;
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    Sprite* sprite = create(file);
    // Without a picture the rectangle is not applied, so the sprite keeps its zero size instead of
    // taking up room for something it cannot draw.
    if (sprite->hasPicture()) sprite->setTextureRect(rect);
    return sprite;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    Sprite* sprite = create();
    sprite->setSpriteFrame(frameName);
    return sprite;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    Sprite* sprite = create();
    sprite->setSpriteFrame(frame);
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    Sprite* sprite = create();
    sprite->setTexture(texture);
    return sprite;
}

// Resets everything that describes the source picture but leaves pictureName_ alone, which the
// callers set themselves. It does not touch the content size either, so updateSizeFromPicture has
// to follow once the new picture is known.
void Sprite::clearPicture() {
    texture_.reset();
    frame_.reset();
    textureRect_ = Rect();
    rotated_ = false;
    trimOrigin_ = Vec2();
    pictureSize_ = Size();
    frameName_.clear();
    textureFile_.clear();
}

void Sprite::updateSizeFromPicture() {
    // A size given by the caller outlives a change of picture only in nine-slice mode. Otherwise
    // the new picture's size replaces it and the flag is dropped.
    if (scale9Enabled_ && hasPreferredSize_) return;
    hasPreferredSize_ = false;
    // Calls the base class directly, because Sprite's own setContentSize would mark the picture's
    // size as one chosen by the caller.
    Node::setContentSize(pictureSize_);
}

void Sprite::setTexture(const std::string& file) {
    // The cache reports a missing file once per name.
    applyTexture(file.empty() ? nullptr : TextureCache::getInstance().addImage(file), file);
}

void Sprite::setTexture(Texture* texture) {
    applyTexture(texture, texture ? texture->getPath() : std::string());
}

void Sprite::applyTexture(Texture* texture, const std::string& name) {
    // The texture passed in may be the one this sprite holds the last reference to. Without this
    // extra reference clearPicture could destroy it before it is assigned again.
    Ptr<Texture> keep(texture);
    clearPicture();
    texture_ = texture;
    pictureName_ = name;
    textureFile_ = name;
    if (texture) {
        pictureSize_ = Size(static_cast<float>(texture->getPixelsWide()),
                            static_cast<float>(texture->getPixelsHigh()));
        textureRect_ = Rect(Vec2(), pictureSize_);
    }
    updateSizeFromPicture();
}

// Selects part of the current texture. The texture and its names stay, but the link to a sprite
// frame and its trim offset are dropped, as they describe another rectangle.
void Sprite::setTextureRect(const Rect& rect, bool rotated) {
    frame_.reset();
    frameName_.clear();
    textureRect_ = rect;
    rotated_ = rotated;
    trimOrigin_ = Vec2();
    pictureSize_ = rect.size;
    updateSizeFromPicture();
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
    if (!frame) {
        ReportOnce::log("frame:" + frameName, "Sprite: no sprite frame named " + frameName);
        // A missing frame removes the old picture too but remembers the requested name, so
        // describe can still show what was asked for.
        clearPicture();
        pictureName_ = frameName;
        frameName_ = frameName;
        updateSizeFromPicture();
        return;
    }
    setSpriteFrame(frame);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    // Guards against being given the frame already in use, which clearPicture would otherwise
    // release.
    Ptr<SpriteFrame> keep(frame);
    clearPicture();
    if (!frame) {
        pictureName_.clear();
        updateSizeFromPicture();
        return;
    }
    frame_ = frame;
    texture_ = frame->getTexture();
    frameName_ = frame->getName();
    pictureName_ = frame->getName();
    textureFile_ = texture_ ? texture_->getPath() : std::string();
    textureRect_ = frame->getRect();
    rotated_ = frame->isRotated();
    pictureSize_ = frame->getOriginalSize();
    // A frame without a usable untrimmed size is treated as not trimmed, which also keeps draw
    // from rejecting it for a zero picture size.
    if (pictureSize_.width <= 0 || pictureSize_.height <= 0) pictureSize_ = textureRect_.size;
    // The frame's offset moves the trimmed region's centre away from the picture's centre.
    trimOrigin_ = Vec2((pictureSize_.width - textureRect_.size.width) / 2 + frame->getOffset().x,
                       (pictureSize_.height - textureRect_.size.height) / 2 + frame->getOffset().y);
    updateSizeFromPicture();
}

void Sprite::setScale9Enabled(bool enabled) {
    if (scale9Enabled_ == enabled) return;
    scale9Enabled_ = enabled;
    // Switching off returns to the picture's own size. Switching on changes no size, so one set
    // earlier through setContentSize stays in force.
    if (!enabled) {
        hasPreferredSize_ = false;
        updateSizeFromPicture();
    }
}

void Sprite::setPreferredSize(const Size& size) {
    setContentSize(size);
}

// Negative sizes become 0, which draw then skips. Outside nine-slice mode the size stretches the
// whole picture and lasts until the next picture change.
void Sprite::setContentSize(const Size& size) {
    hasPreferredSize_ = true;
    Node::setContentSize(Size(std::max(0.0f, size.width), std::max(0.0f, size.height)));
}

void Sprite::draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity,
                  const Color3B& color) {
    if (!texture_ || pictureSize_.width <= 0 || pictureSize_.height <= 0) return;
    const Size& content = getContentSize();
    if (content.width <= 0 || content.height <= 0) return;
    const Color4B tint(color, opacity);

    // Flips mirror within the content box, so the sprite stays where it is: in a box 100 wide, x =
    // 30 lands at -30 + 100 = 70. They wrap the trim offset too, so a trimmed border changes sides
    // with the picture.
    AffineTransform local = transform;
    if (flippedX_)
        local = local * AffineTransform::translation(content.width, 0) *
                AffineTransform::scaling(-1, 1);
    if (flippedY_)
        local = local * AffineTransform::translation(0, content.height) *
                AffineTransform::scaling(1, -1);

    // A region stored rotated is stretched as a whole even in nine-slice mode, since drawNineSlice
    // cuts its columns and rows from an unrotated rectangle.
    if (scale9Enabled_ && !rotated_) {
        drawNineSlice(renderer, local, tint);
        return;
    }
    // A content size other than the picture's stretches the picture.
    const AffineTransform stretch = AffineTransform::scaling(content.width / pictureSize_.width,
                                                             content.height / pictureSize_.height);
    renderer.drawTexture(
        texture_.get(), textureRect_, rotated_,
        local * stretch * AffineTransform::translation(trimOrigin_.x, trimOrigin_.y),
        textureRect_.size, tint);
}

void Sprite::drawNineSlice(Renderer& renderer, const AffineTransform& transform,
                           const Color4B& tint) {
    const Rect& source = textureRect_;
    const float width = source.size.width, height = source.size.height;
    Rect insets = capInsets_;
    if (insets.size.width <= 0 || insets.size.height <= 0) {
        insets = Rect(width * kDefaultCapFraction, height * kDefaultCapFraction,
                      width * kDefaultCapFraction, height * kDefaultCapFraction);
    }
    // Source columns and rows (rows counted from the top of the picture).
    const float left = std::clamp(insets.origin.x, 0.0f, width);
    // The insets describe the stretchable middle, so the right cap is what lies beyond it. For a
    // picture 90 wide with insets starting at 20 and 40 wide, left is 20 and right is 90 - 60 =
    // 30. Limiting it to width - left keeps the middle column from going negative.
    const float right = std::clamp(width - insets.getMaxX(), 0.0f, width - left);
    const float top = std::clamp(insets.origin.y, 0.0f, height);
    const float bottom = std::clamp(height - insets.getMaxY(), 0.0f, height - top);
    const float srcX[3] = {0, left, width - right};
    const float srcW[3] = {left, width - left - right, right};
    const float srcY[3] = {0, top, height - bottom};
    const float srcH[3] = {top, height - top - bottom, bottom};

    // Target: corners keep their size unless the target is smaller than both caps together.
    const Size& content = getContentSize();
    // With caps of 20 and 30 and a target 40 wide the factor is 40 / 50 = 0.8: the caps shrink to
    // 16 and 24 and the middle gets 0. At a width of 200 the caps stay and the middle takes 150.
    const float capScaleX = left + right > content.width ? content.width / (left + right) : 1.0f;
    const float capScaleY = top + bottom > content.height ? content.height / (top + bottom) : 1.0f;
    const float dstW[3] = {left * capScaleX, content.width - (left + right) * capScaleX,
                           right * capScaleX};
    const float dstX[3] = {0, dstW[0], dstW[0] + dstW[1]};
    // Node space runs upwards: the top row of the picture is drawn highest.
    const float dstH[3] = {top * capScaleY, content.height - (top + bottom) * capScaleY,
                           bottom * capScaleY};
    // Indexed by source row, top row first. With a height of 100 and caps of 10 above and 20
    // below, the rows are 10, 70 and 20 high and start at 90, 20 and 0.
    const float dstY[3] = {content.height - dstH[0], dstH[2], 0};

    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Pieces without area are left out, such as a cap of width 0 or a middle squeezed away
            // by a small target.
            if (srcW[column] <= 0 || srcH[row] <= 0 || dstW[column] <= 0 || dstH[row] <= 0)
                continue;
            const Rect piece(source.origin.x + srcX[column], source.origin.y + srcY[row],
                             srcW[column], srcH[row]);
            renderer.drawTexture(texture_.get(), piece, false,
                                 transform * AffineTransform::translation(dstX[column], dstY[row]),
                                 Size(dstW[column], dstH[row]), tint);
        }
    }
}

// The name is the one last requested, so a sprite whose file or frame was not found can still be
// recognised in the output.
std::string Sprite::describe() const {
    std::ostringstream out;
    out << "Sprite '" << pictureName_ << "'" << (hasPicture() ? "" : " (missing)") << " "
        << Node::describe();
    return out.str();
}

// No preferred size is set here, so the sprite starts at the picture's own size and grows or
// shrinks only once a size is given.
Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& capInsets) {
    auto* sprite = new Scale9Sprite();
    sprite->autorelease();
    sprite->setTexture(file);
    sprite->setScale9Enabled(true);
    sprite->setCapInsets(capInsets);
    return sprite;
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& frameName,
                                                      const Rect& capInsets) {
    auto* sprite = new Scale9Sprite();
    sprite->autorelease();
    sprite->setSpriteFrame(frameName);
    sprite->setScale9Enabled(true);
    sprite->setCapInsets(capInsets);
    return sprite;
}

}  // namespace lge
