// Drawing the node tree through SDL_Renderer: uploads, sprites, text, stencils and screenshots.
#include "engine/backend/sdl/SdlRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl/SdlFontLibrary.h"
#include "engine/backend/sdl/SdlTextCache.h"
#include "engine/core/Letterbox.h"
#include "engine/core/Log.h"
#include "engine/core/ReportOnce.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Texture.h"

namespace lge {

// What the uploaded pictures of one renderer share: they may outlive it (the texture cache
// keeps pictures across renderers), and then must not touch SDL objects that went with it.
struct SdlRenderContext {
    SDL_Renderer* renderer = nullptr;
    // Counts pictures uploaded as they are; their thresholded copies are left out, both here and
    // in bytes.
    size_t textures = 0;
    uint64_t bytes = 0;
};

namespace {

constexpr uint32_t kHandleMagic = 0x4c475358;  // marks handles made here

// Sits in a Texture's backend slot.
struct SdlTextureHandle {
    uint32_t magic = kHandleMagic;
    // Expires when the SdlRenderer resets its context_, which is how a handle learns that its
    // textures are gone.
    std::weak_ptr<SdlRenderContext> owner;
    SDL_Texture* texture = nullptr;  // nullptr: the file could not be decoded
    // Copy of the picture with its alpha cut to 0 or 255 for stencils, made by textureFor when
    // first needed. One copy is kept, for the value in threshold.
    SDL_Texture* thresholded = nullptr;
    // -1 matches no real threshold, since beginStencil clamps those to 0..1.
    float threshold = -1;
    int width = 0;
    int height = 0;
    uint64_t bytes = 0;
    bool opaque = false;  // no pixel lets anything through

    ~SdlTextureHandle() {
        std::shared_ptr<SdlRenderContext> context = owner.lock();
        if (!context) return;  // the renderer and its textures are gone already
        if (texture) SDL_DestroyTexture(texture);
        if (thresholded) SDL_DestroyTexture(thresholded);
        // Mirrors the counting in textureFor, where a handle adds to the totals only if its
        // texture was made.
        if (texture) {
            --context->textures;
            context->bytes -= bytes;
        }
    }
};

void deleteHandle(void* handle) {
    delete static_cast<SdlTextureHandle*>(handle);
}

// The picture's pixels, decoded from its file (PNG, WebP, ...), as ARGB8888.
SDL_Surface* decodePicture(const Texture& texture) {
    // A function-local static, so the decoders are set up once, at the first decode. A missing
    // WebP decoder is logged but does not stop the other formats.
    static const bool imageReady = [] {
        const int wanted = IMG_INIT_PNG | IMG_INIT_WEBP | IMG_INIT_JPG;
        if ((IMG_Init(wanted) & IMG_INIT_WEBP) == 0)
            log("SdlRenderer: no WebP decoder: %s", IMG_GetError());
        return true;
    }();
    (void)imageReady;
    bool ok = false;
    const std::vector<uint8_t> bytes =
        FileUtils::getInstance().getDataFromFile(texture.getPath(), &ok);
    if (!ok || bytes.empty()) return nullptr;
    // SDL reads straight from the vector without copying it, so bytes has to live until the
    // picture is decoded. The 1 passed to IMG_Load_RW makes that call close the stream.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* decoded = stream ? IMG_Load_RW(stream, 1) : nullptr;
    if (!decoded) return nullptr;
    // One fixed format lets isOpaque and the threshold loop read a pixel as a uint32_t with alpha
    // in the top byte. The caller frees the result.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(decoded);
    return converted;
}

// The surface stays with the caller, who frees it. The blend mode set here is a starting value;
// drawTexture sets it again before it draws.
SDL_Texture* makeTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

// An upright rectangle on screen whose picture runs across it (a quarter turn).
bool isQuarterTurned(const SDL_Vertex vertices[4]) {
    const float dx = vertices[1].position.x - vertices[0].position.x;
    const float dy = vertices[1].position.y - vertices[0].position.y;
    const float du = vertices[1].tex_coord.x - vertices[0].tex_coord.x;
    const float dv = vertices[1].tex_coord.y - vertices[0].tex_coord.y;
    constexpr float kFlat = 1e-4f;
    const bool upright = std::fabs(dx) < kFlat || std::fabs(dy) < kFlat;
    if (!upright) return false;
    // Compares the direction of the lower edge on screen with its direction in the picture. An
    // edge from (0,100) to (50,100) with u running 0 to 1 agrees, so false; the same edge with v
    // running 0 to 1 gives true. A picture stored turned and drawn turned by another quarter
    // agrees again.
    return (std::fabs(dx) < kFlat) != (std::fabs(du) < kFlat) ||
           (std::fabs(dy) < kFlat) != (std::fabs(dv) < kFlat);
}

// Expects ARGB8888 pixels. Rows are found through pitch, because a surface may pad them beyond w *
// 4 bytes.
bool isOpaque(const SDL_Surface* pixels) {
    for (int y = 0; y < pixels->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(pixels->pixels) + y * pixels->pitch);
        for (int x = 0; x < pixels->w; ++x)
            if ((row[x] >> 24) != 0xff) return false;
    }
    return true;
}

// For ARGB8888 the shifts are 24 for alpha, 16 for red, 8 for green and 0 for blue.
uint8_t channel(uint32_t pixel, int shift) {
    return static_cast<uint8_t>((pixel >> shift) & 0xff);
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::shared_ptr<SdlFontLibrary> fonts)
    : SdlRenderer(renderer, std::move(fonts), Options()) {}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::shared_ptr<SdlFontLibrary> fonts,
                         const Options& options)
    : renderer_(renderer),
      fonts_(fonts ? std::move(fonts) : std::make_shared<SdlFontLibrary>()),
      options_(options),
      context_(std::make_shared<SdlRenderContext>()),
      textCache_(std::make_unique<SdlTextCache>(renderer, fonts_)) {
    context_->renderer = renderer;
    SDL_RendererInfo info{};
    // drawQuad needs this to pick another mesh for quarter-turned pictures.
    softwareRenderer_ =
        SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // Content target: colours end up premultiplied (drawn over transparent black), so the
    // mask multiplies all four channels and the result is composited premultiplied.
    eraseMode_ = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
        SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    // Destination times source alpha: a content channel of 200 under a mask alpha of 128 becomes
    // about 100. The erase mode above multiplies by one minus that alpha instead.
    keepMode_ = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA,
                                           SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
                                           SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    // The source is added unscaled because its colours already carry their alpha; multiplying by
    // it again would darken soft edges.
    premultipliedMode_ = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    if (!options_.forceCpuStencil && SDL_RenderTargetSupported(renderer_)) {
        // The renderer says whether it blends with these only when a texture asks for them.
        SDL_Texture* probe =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 1, 1);
        if (probe) {
            // All three modes must be accepted, since one composite uses the premultiplied mode
            // and one of the other two. Without them endClipping falls back to multiplyOnCpu.
            blendModeStencil_ = SDL_SetTextureBlendMode(probe, eraseMode_) == 0 &&
                                SDL_SetTextureBlendMode(probe, keepMode_) == 0 &&
                                SDL_SetTextureBlendMode(probe, premultipliedMode_) == 0;
            SDL_DestroyTexture(probe);
        }
    }
}

// The SDL_Renderer itself is not destroyed here. Its owner does that afterwards, as
// SdlOffscreenCanvas does, because the steps below still need it.
SdlRenderer::~SdlRenderer() {
    releaseTargets();
    textCache_.reset();
    // Pictures still in the texture cache keep their handles; with the context gone they
    // will not touch the SDL renderer, which frees its textures itself.
    context_.reset();
}

// Runs at destruction and when the output size changes. Everything is set back to null or emptied,
// so beginFrame, targetsForDepth and multiplyOnCpu make their textures anew at the current size.
void SdlRenderer::releaseTargets() {
    // Unbinds first, so that no texture is destroyed while it is the render target.
    if (renderer_ && currentTarget_) SDL_SetRenderTarget(renderer_, nullptr);
    currentTarget_ = nullptr;
    for (TargetPair& pair : targetPool_) {
        if (pair.mask) SDL_DestroyTexture(pair.mask);
        if (pair.content) SDL_DestroyTexture(pair.content);
    }
    targetPool_.clear();
    if (cpuComposite_) SDL_DestroyTexture(cpuComposite_);
    cpuComposite_ = nullptr;
    if (canvas_) SDL_DestroyTexture(canvas_);
    canvas_ = nullptr;
}

void SdlRenderer::setDesignSize(const Size& size) {
    // A zero or negative size is ignored and the previous one stays in force.
    if (size.width > 0 && size.height > 0) designSize_ = size;
}

size_t SdlRenderer::uploadedTextureCount() const {
    return context_->textures;
}
uint64_t SdlRenderer::uploadedTextureBytes() const {
    return context_->bytes;
}

// ---- frames ---------------------------------------------------------------------------------

void SdlRenderer::beginFrame() {
    // A frame left open is finished first, with its callback and present, so its stencils do not
    // leak into the new one.
    if (frameOpen_) endFrame();
    ++frame_;
    // Latched for the whole frame, so changing skipFrames_ halfway has no effect on it. In a
    // skipped frame frameOpen_ stays false, which makes the draw, clip and stencil calls return
    // early; endFrame then just runs the callback.
    frameSkipped_ = skipFrames_;
    if (frameSkipped_) return;
    frameOpen_ = true;
    int width = 0, height = 0;
    // The target is unbound before the size is asked for, because SDL reports the size of a bound
    // texture instead of the output's.
    SDL_SetRenderTarget(renderer_, nullptr);
    currentTarget_ = nullptr;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    if (width != outputWidth_ || height != outputHeight_) {
        releaseTargets();  // the stencil targets and the canvas have the old size
        outputWidth_ = width;
        outputHeight_ = height;
    }
    area_ = SDL_Rect{0, 0, outputWidth_, outputHeight_};
    if (letterbox_) {
        const Rect fit = letterboxRect(
            Size(static_cast<float>(outputWidth_), static_cast<float>(outputHeight_)), designSize_);
        const int left = static_cast<int>(std::lround(fit.origin.x));
        const int top = static_cast<int>(std::lround(fit.origin.y));
        // Both edges are rounded and then subtracted, so the area ends on the pixel nearest its
        // true edge. From 10.4 with width 100.4 the edges are 10 and 111, width 101; rounding the
        // width by itself would give 100 and end one pixel short.
        area_ =
            SDL_Rect{left, top, static_cast<int>(std::lround(fit.origin.x + fit.size.width)) - left,
                     static_cast<int>(std::lround(fit.origin.y + fit.size.height)) - top};
    }
    // Output pixels per design unit: an area 1280 wide for a design width of 640 gives 2. The two
    // axes are scaled separately, and an unset design size counts as 1.
    scaleX_ = designSize_.width > 0 ? static_cast<float>(area_.w) / designSize_.width : 1;
    scaleY_ = designSize_.height > 0 ? static_cast<float>(area_.h) / designSize_.height : 1;
    if (options_.keepFrame && !canvas_ && outputWidth_ > 0 && outputHeight_ > 0) {
        canvas_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                    outputWidth_, outputHeight_);
        if (!canvas_) {
            log("SdlRenderer: no canvas texture (%s); drawing straight to the window",
                SDL_GetError());
            // Turned off for good, so the creation is not tried again each frame. canvas_ stays
            // null, and setTarget(canvas_) below then selects the output itself.
            options_.keepFrame = false;
        }
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // Emptied before setTarget, which applies the topmost clip and would otherwise bring back one
    // from the last frame.
    clips_.clear();
    stencils_.clear();
    setTarget(canvas_);
    if (letterbox_) {
        // The band colour covers the whole target and the design area is painted over it. That
        // fill blends, so a clear colour with alpha below 255 lets the band colour show through.
        clearTarget(bandColor_);
        SDL_SetRenderDrawColor(renderer_, clearColor_.r, clearColor_.g, clearColor_.b,
                               clearColor_.a);
        SDL_RenderFillRect(renderer_, &area_);
    } else {
        clearTarget(clearColor_);
    }
}

void SdlRenderer::endFrame() {
    if (frameSkipped_) {
        // Reset here so that a second endFrame does not run the callback again.
        frameSkipped_ = false;
        if (frameEnd_) frameEnd_();
        return;
    }
    if (!frameOpen_) return;
    // A stencil left open by a broken tree still shows its content.
    while (!stencils_.empty()) {
        if (stencils_.back().drawingMask) endStencilBeginContent();
        // Pops one level per pass, innermost first, so an inner stencil is composited into the
        // outer one's target before that is composited in turn.
        endClipping();
    }
    clips_.clear();
    setTarget(nullptr);
    if (canvas_) {
        SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer_, canvas_, nullptr, nullptr);
    }
    textCache_->endFrame(frame_);
    frameOpen_ = false;
    // Runs after frameOpen_ is cleared, since readFrame refuses an open frame, and before the
    // present, after which the output's pixels are no longer guaranteed. A callback may therefore
    // take a screenshot.
    if (frameEnd_) frameEnd_();
    if (options_.present) SDL_RenderPresent(renderer_);
}

// Keeps currentTarget_ in step with SDL, as beginStencil saves it as the target to go back to.
// Code that calls SDL_SetRenderTarget directly must restore the target itself, or call this
// afterwards.
void SdlRenderer::setTarget(SDL_Texture* target) {
    if (SDL_SetRenderTarget(renderer_, target) != 0) {
        ReportOnce::log("sdltarget",
                        std::string("SdlRenderer: cannot switch targets: ") + SDL_GetError());
    }
    currentTarget_ = target;
    // Each target has its own clip state.
    applyClip();
}

void SdlRenderer::clearTarget(const Color4B& color) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderClear(renderer_);
    applyClip();
}

void SdlRenderer::applyClip() {
    if (clips_.empty()) {
        // Letterboxed, what lies beyond the design space stays off the bands.
        SDL_RenderSetClipRect(renderer_, letterbox_ ? &area_ : nullptr);
        return;
    }
    // The top entry is enough: pushClipRect has already cut it to the ones below.
    const Clip& clip = clips_.back();
    // An empty clip draws nothing at all; the draw calls check for it, SDL gets a tiny rect.
    SDL_Rect rect = clip.empty ? SDL_Rect{0, 0, 1, 1} : clip.rect;
    SDL_RenderSetClipRect(renderer_, &rect);
}

// Works between frames or from the frame-end callback, and gives null while a frame is open or
// before the first one has set the output size. The caller frees the surface.
SDL_Surface* SdlRenderer::readFrame() {
    if (outputWidth_ <= 0 || outputHeight_ <= 0 || frameOpen_) return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, outputWidth_, outputHeight_, 32,
                                                          SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    // The canvas still holds the last frame after a present, which the output may not. Without a
    // canvas the output itself is read.
    if (canvas_) SDL_SetRenderTarget(renderer_, canvas_);
    const SDL_Rect all{0, 0, outputWidth_, outputHeight_};
    const int status = SDL_RenderReadPixels(renderer_, &all, SDL_PIXELFORMAT_ARGB8888,
                                            surface->pixels, surface->pitch);
    if (canvas_) SDL_SetRenderTarget(renderer_, nullptr);
    if (status != 0) {
        log("SdlRenderer: cannot read the frame back: %s", SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}

bool SdlRenderer::saveFramePng(const std::string& path) {
    SDL_Surface* frame = readFrame();
    if (!frame) return false;
    // A screenshot shows the screen: no transparency.
    SDL_Surface* opaque = SDL_ConvertSurfaceFormat(frame, SDL_PIXELFORMAT_RGB888, 0);
    const bool ok = opaque && IMG_SavePNG(opaque, path.c_str()) == 0;
    if (!ok) log("SdlRenderer: cannot write %s: %s", path.c_str(), IMG_GetError());
    // opaque may be null here if the conversion failed; SDL_FreeSurface accepts that.
    SDL_FreeSurface(opaque);
    SDL_FreeSurface(frame);
    return ok;
}

// ---- geometry -------------------------------------------------------------------------------

SDL_FPoint SdlRenderer::toPixels(const Vec2& design) const {
    // Design y runs up and pixel y runs down, hence the subtraction. With a design height of 480,
    // a scale of 2 and no band on top, y = 100 lands at (480 - 100) * 2 = 760.
    return {static_cast<float>(area_.x) + design.x * scaleX_,
            static_cast<float>(area_.y) + (designSize_.height - design.y) * scaleY_};
}

// True just while the mask is being drawn. A threshold of 1 means no cut at all: the mask then
// keeps its soft alpha.
bool SdlRenderer::stencilThresholdActive() const {
    return !stencils_.empty() && stencils_.back().drawingMask && stencils_.back().threshold < 1.0f;
}

SDL_Texture* SdlRenderer::textureFor(const Texture* texture, int* width, int* height,
                                     bool* opaque) {
    auto* handle = static_cast<SdlTextureHandle*>(texture->getBackendHandle());
    // A handle from another renderer counts as absent, because its SDL_Texture cannot be used with
    // this one. If that renderer is gone, lock() gives null, which differs from context_ too.
    if (handle && (handle->magic != kHandleMagic || handle->owner.lock() != context_))
        handle = nullptr;
    if (!handle) {
        handle = new SdlTextureHandle();
        handle->owner = context_;
        if (SDL_Surface* pixels = decodePicture(*texture)) {
            handle->texture = makeTexture(renderer_, pixels);
            handle->width = pixels->w;
            handle->height = pixels->h;
            handle->opaque = isOpaque(pixels);
            if (handle->texture) {
                // Four bytes per pixel: a 100x50 picture counts as 20000. The figure is kept in
                // the handle so that its destructor subtracts exactly what was added.
                handle->bytes =
                    static_cast<uint64_t>(pixels->w) * static_cast<uint64_t>(pixels->h) * 4;
                ++context_->textures;
                context_->bytes += handle->bytes;
            }
            SDL_FreeSurface(pixels);
        }
        // The handle is stored below even without a texture. Later draws find it and return null
        // at once instead of reading and decoding the file again.
        if (!handle->texture) {
            ReportOnce::log(
                "sdlpicture:" + texture->getPath(),
                "SdlRenderer: cannot decode " + texture->getPath() + ": " + IMG_GetError());
        }
        // The Texture's const-ness is about the picture; its backend slot is ours to fill.
        const_cast<Texture*>(texture)->setBackendHandle(handle, deleteHandle);
    }
    if (!handle->texture) return nullptr;
    *width = handle->width;
    *height = handle->height;
    *opaque = handle->opaque;
    if (!stencilThresholdActive()) return handle->texture;

    // A stencil with a threshold counts a pixel fully or not at all.
    const float threshold = stencils_.back().threshold;
    // One copy is kept per picture, so a change of threshold decodes and uploads it again.
    if (handle->thresholded && handle->threshold == threshold) return handle->thresholded;
    if (handle->thresholded) SDL_DestroyTexture(handle->thresholded);
    handle->thresholded = nullptr;
    handle->threshold = threshold;
    if (SDL_Surface* pixels = decodePicture(*texture)) {
        // A threshold of 0.5 gives 127: alpha 127 turns into fully transparent and 128 into fully
        // opaque. The comparison is strict, so at threshold 0 pixels with alpha 0 still stay out
        // of the mask.
        const uint32_t limit = static_cast<uint32_t>(threshold * 255.0f);
        for (int y = 0; y < pixels->h; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels->pixels) +
                                                    y * pixels->pitch);
            for (int x = 0; x < pixels->w; ++x)
                row[x] = (row[x] >> 24) > limit ? (row[x] | 0xff000000u) : 0;
        }
        handle->thresholded = makeTexture(renderer_, pixels);
        SDL_FreeSurface(pixels);
    }
    // If the copy cannot be made, the plain picture stands in, and the mask gets its soft edges
    // instead of nothing.
    return handle->thresholded ? handle->thresholded : handle->texture;
}

void SdlRenderer::drawQuad(SDL_Texture* texture, const SDL_FPoint uv[4],
                           const AffineTransform& transform, const Size& size,
                           const Color4B& color) {
    // Corners in node space: lower left, lower right, upper right, upper left.
    const Vec2 corners[4] = {{0, 0}, {size.width, 0}, {size.width, size.height}, {0, size.height}};
    const SDL_Color tint{color.r, color.g, color.b, color.a};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        vertices[i].position = toPixels(transform.apply(corners[i]));
        vertices[i].color = tint;
        vertices[i].tex_coord = uv ? uv[i] : SDL_FPoint{0, 0};
    }
    // Two triangles that share the diagonal from lower left to upper right.
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    if (texture && softwareRenderer_ && isQuarterTurned(vertices)) {
        // The software renderer copies two triangles that form an upright rectangle as a
        // rectangle, and then loses a picture turned by a quarter; four triangles around the
        // middle keep it a real textured mesh.
        SDL_Vertex fan[5] = {vertices[0], vertices[1], vertices[2], vertices[3], vertices[0]};
        // The middle of the diagonal is the middle of the quad, as an affine transform keeps it a
        // parallelogram. Halving the texture coordinates the same way keeps the picture
        // undistorted.
        fan[4].position = {(vertices[0].position.x + vertices[2].position.x) / 2,
                           (vertices[0].position.y + vertices[2].position.y) / 2};
        fan[4].tex_coord = {(vertices[0].tex_coord.x + vertices[2].tex_coord.x) / 2,
                            (vertices[0].tex_coord.y + vertices[2].tex_coord.y) / 2};
        // One triangle per side, meeting in the middle point, vertex 4.
        static const int fanIndices[12] = {0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4};
        SDL_RenderGeometry(renderer_, texture, fan, 5, fanIndices, 12);
        return;
    }
    SDL_RenderGeometry(renderer_, texture, vertices, 4, indices, 6);
}

void SdlRenderer::drawTexture(const Texture* texture, const Rect& textureRect, bool rotated,
                              const AffineTransform& transform, const Size& size,
                              const Color4B& tint) {
    if (!frameOpen_ || !texture || tint.a == 0 || size.width <= 0 || size.height <= 0) return;
    // Needed because applyClip gives SDL a 1x1 rectangle for an empty clip; without this check the
    // top left pixel could still be painted.
    if (!clips_.empty() && clips_.back().empty) return;
    int width = 0, height = 0;
    bool opaque = false;
    SDL_Texture* sdlTexture = textureFor(texture, &width, &height, &opaque);
    if (!sdlTexture || width <= 0 || height <= 0) return;
    // An opaque picture drawn at full opacity covers what is below: a plain copy, which the
    // software renderer does several times faster than a blend.
    SDL_SetTextureBlendMode(sdlTexture,
                            opaque && tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // Regions are in the picture's pixels as its header gives them.
    const float pictureW = texture->getPixelsWide() ? static_cast<float>(texture->getPixelsWide())
                                                    : static_cast<float>(width);
    const float pictureH = texture->getPixelsHigh() ? static_cast<float>(texture->getPixelsHigh())
                                                    : static_cast<float>(height);
    // Texture coordinates are shares of the picture: a region at x = 64, 32 wide, in a picture 256
    // wide runs from 0.25 to 0.375.
    const float x0 = textureRect.origin.x / pictureW, y0 = textureRect.origin.y / pictureH;
    SDL_FPoint uv[4];
    if (!rotated) {
        const float x1 = (textureRect.origin.x + textureRect.size.width) / pictureW;
        const float y1 = (textureRect.origin.y + textureRect.size.height) / pictureH;
        // The lower corners take y1, the larger v, because picture rows count downwards while node
        // y counts upwards.
        uv[0] = {x0, y1};
        uv[1] = {x1, y1};
        uv[2] = {x1, y0};
        uv[3] = {x0, y0};
    } else {
        // Stored a quarter turn clockwise: the sheet area is height x width, the picture's
        // top edge runs down its right side.
        const float x1 = (textureRect.origin.x + textureRect.size.height) / pictureW;
        const float y1 = (textureRect.origin.y + textureRect.size.width) / pictureH;
        // For a 30x20 region at the origin of a 100x100 sheet, x1 is 0.2 and y1 is 0.3. The upper
        // left corner reads (0.2, 0) and the upper right (0.2, 0.3), so the picture's top edge
        // follows the right side of the stored area.
        uv[0] = {x0, y0};
        uv[1] = {x0, y1};
        uv[2] = {x1, y1};
        uv[3] = {x1, y0};
    }
    Color4B color = tint;
    // The tint would multiply the alpha that textureFor has just cut: with a tint alpha of 128 a
    // kept pixel would count by half. Its colour does not matter, as compositing uses the mask's
    // alpha alone.
    if (stencilThresholdActive()) color = Color4B(255, 255, 255, 255);
    drawQuad(sdlTexture, uv, transform, size, color);
}

void SdlRenderer::drawSolidRect(const AffineTransform& transform, const Size& size,
                                const Color4B& color) {
    if (!frameOpen_ || size.width <= 0 || size.height <= 0) return;
    if (!clips_.empty() && clips_.back().empty) return;
    Color4B drawn = color;
    if (stencilThresholdActive()) {
        // The same limit as for pictures in textureFor: at 0.5 a fill with alpha 127 is left out,
        // and one with 128 counts as fully opaque.
        if (color.a <= static_cast<uint8_t>(stencils_.back().threshold * 255.0f)) return;
        drawn.a = 255;
    }
    if (drawn.a == 0) return;
    drawQuad(nullptr, nullptr, transform, size, drawn);
}

void SdlRenderer::drawText(const std::string& text, const std::string& font, float fontSize,
                           const AffineTransform& transform, const Size& box, int alignment,
                           const Color4B& color) {
    if (!frameOpen_ || text.empty() || fontSize <= 0 || color.a == 0) return;
    if (!clips_.empty() && clips_.back().empty) return;
    // Render at the size the text has on screen, so it is sharp; sizes are stepped so that a
    // label that scales does not make a new texture every frame.
    const float pixelsPerUnit = std::hypot(transform.c * scaleX_, transform.d * scaleY_);
    float pixels = fontSize * pixelsPerUnit;
    // Text under one pixel is skipped. Written as a negation so that a NaN from a broken transform
    // is caught as well.
    if (!(pixels >= 1.0f)) return;
    // Sizes above 24 move in steps of 2 and above 64 in steps of 4: 31 becomes 32 and 70 becomes
    // 72.
    if (pixels > 24) pixels = std::round(pixels / 2) * 2;
    if (pixels > 64) pixels = std::round(pixels / 4) * 4;
    // Larger text is stretched from a 512 pixel rendering, which bounds the texture size.
    const int pixelSize = std::min(512, static_cast<int>(std::lround(pixels)));
    const SdlTextCache::Entry& entry = textCache_->get(text, font, pixelSize, frame_);
    if (!entry.texture) return;
    // Undoes the stepping and the cap, so the text keeps its exact size and does not jump between
    // steps. Font size 400 at 2 pixels per unit wants 800, is rendered at 512, and is drawn at 400
    // / 512 units per pixel.
    const float unitsPerPixel = fontSize / static_cast<float>(pixelSize);
    const float width = static_cast<float>(entry.width) * unitsPerPixel;
    const float height = static_cast<float>(entry.height) * unitsPerPixel;
    // Alignment 1 centres, 2 aligns right, and other values stay left. Text 60 wide in a box of
    // 100 starts at 20, 40 or 0. Text wider than the box gets a negative offset when centred or
    // right-aligned and sticks out.
    float x = 0;
    if (alignment == 1) x = (box.width - width) / 2;
    if (alignment == 2) x = box.width - width;
    const float y = (box.height - height) / 2;
    static const SDL_FPoint uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    drawQuad(entry.texture, uv, transform * AffineTransform::translation(x, y), Size(width, height),
             color);
}

// ---- clipping -------------------------------------------------------------------------------

void SdlRenderer::pushClipRect(const AffineTransform& transform, const Size& size) {
    if (!frameOpen_) return;
    // SDL clips to upright rectangles, so a rotated node clips to its bounding box.
    const Rect bounds = transform.applyToRect(Rect(Vec2(), size));
    // The largest design y is the top on screen, since toPixels flips the axis.
    const SDL_FPoint topLeft = toPixels(Vec2(bounds.getMinX(), bounds.getMaxY()));
    const SDL_FPoint bottomRight = toPixels(Vec2(bounds.getMaxX(), bounds.getMinY()));
    Clip clip;
    const int left = static_cast<int>(std::lround(topLeft.x));
    const int top = static_cast<int>(std::lround(topLeft.y));
    const int right = static_cast<int>(std::lround(bottomRight.x));
    const int bottom = static_cast<int>(std::lround(bottomRight.y));
    clip.rect = SDL_Rect{left, top, right - left, bottom - top};
    if (!clips_.empty() || letterbox_) {
        // With no clip pushed yet, the letterboxed design area acts as the outermost one, so
        // content cannot reach the bands.
        const Clip outer = clips_.empty() ? Clip{area_, false} : clips_.back();
        SDL_Rect both{0, 0, 0, 0};
        // A nested clip can narrow the outer one but not widen it: 80..150 inside 0..100 leaves
        // 80..100. An empty outer clip makes the inner one empty too.
        if (outer.empty || !SDL_IntersectRect(&outer.rect, &clip.rect, &both)) {
            clip.empty = true;
        } else {
            clip.rect = both;
        }
    }
    if (clip.rect.w <= 0 || clip.rect.h <= 0) clip.empty = true;
    // Pushed even when empty, so that the matching popClipRect removes this entry and not the one
    // around it.
    clips_.push_back(clip);
    applyClip();
}

void SdlRenderer::popClipRect() {
    if (!frameOpen_ || clips_.empty()) return;
    clips_.pop_back();
    applyClip();
}

// ---- stencil --------------------------------------------------------------------------------

SdlRenderer::TargetPair& SdlRenderer::targetsForDepth(size_t depth) {
    while (targetPool_.size() <= depth) targetPool_.emplace_back();
    // A nested stencil needs a pair of its own, because the outer level's textures are still being
    // drawn. Pairs stay in the pool for later frames until releaseTargets.
    TargetPair& pair = targetPool_[depth];
    for (SDL_Texture** target : {&pair.mask, &pair.content}) {
        // Existing textures are reused; one that could not be made before is tried again.
        if (*target) continue;
        *target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                    std::max(1, outputWidth_), std::max(1, outputHeight_));
        if (*target) SDL_SetTextureBlendMode(*target, SDL_BLENDMODE_BLEND);
    }
    return pair;
}

void SdlRenderer::beginStencil(bool inverted, float alphaThreshold) {
    if (!frameOpen_) return;
    StencilLevel level;
    level.inverted = inverted;
    level.threshold = std::clamp(alphaThreshold, 0.0f, 1.0f);
    // For a nested stencil this is the outer level's mask or content texture, so the result flows
    // into that level and not to the screen.
    level.previousTarget = currentTarget_;
    // Taken before the push, so the outermost stencil uses pair 0. The pointers are copied into
    // the level, which does not depend on the pool staying in place when it grows.
    const TargetPair& pair = targetsForDepth(stencils_.size());
    level.mask = pair.mask;
    level.content = pair.content;
    // Pushed even if the textures are missing, so that the matching endClipping closes this level
    // and not the outer one.
    stencils_.push_back(level);
    if (!level.mask || !level.content) {
        ReportOnce::log("sdlstencil",
                        std::string("SdlRenderer: no stencil targets: ") + SDL_GetError());
        return;  // the content then draws unclipped
    }
    setTarget(level.mask);
    // Starts at alpha 0: where no mask shape is drawn the content is hidden, or shown if the
    // stencil is inverted.
    clearTarget(Color4B(0, 0, 0, 0));
}

void SdlRenderer::endStencilBeginContent() {
    if (stencils_.empty() || !stencils_.back().drawingMask) return;
    StencilLevel& level = stencils_.back();
    level.drawingMask = false;
    if (!level.mask || !level.content) {
        setTarget(level.previousTarget);
        return;
    }
    setTarget(level.content);
    // Transparent black is what makes the ordinary blend leave premultiplied colours: red 200 at
    // alpha 128 is stored as about 100 with alpha 128. The composite in endClipping counts on
    // that.
    clearTarget(Color4B(0, 0, 0, 0));
}

void SdlRenderer::endClipping() {
    if (stencils_.empty()) return;
    if (stencils_.back().drawingMask) endStencilBeginContent();
    // A copy, because pop_back destroys the entry while its textures are still needed below.
    const StencilLevel level = stencils_.back();
    stencils_.pop_back();
    // Without both textures the content went straight to the previous target, so nothing is left
    // to composite.
    if (!level.mask || !level.content) return;
    if (!blendModeStencil_) {
        multiplyOnCpu(level);
        return;
    }
    // content *= mask alpha (or its inverse), then composite the premultiplied result.
    SDL_SetRenderTarget(renderer_, level.content);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetTextureBlendMode(level.mask, level.inverted ? eraseMode_ : keepMode_);
    SDL_RenderCopy(renderer_, level.mask, nullptr, nullptr);
    // The textures go back to the pool, so the mode they were created with is restored for the
    // next use.
    SDL_SetTextureBlendMode(level.mask, SDL_BLENDMODE_BLEND);
    setTarget(level.previousTarget);
    SDL_SetTextureBlendMode(level.content, premultipliedMode_);
    SDL_RenderCopy(renderer_, level.content, nullptr, nullptr);
    SDL_SetTextureBlendMode(level.content, SDL_BLENDMODE_BLEND);
}

// Does what the blend modes do in endClipping, but reads both textures back, multiplies them in
// memory and uploads the result. This costs two full read-backs per stencil.
void SdlRenderer::multiplyOnCpu(const StencilLevel& level) {
    const int width = outputWidth_, height = outputHeight_;
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    cpuMask_.resize(count);
    cpuContent_.resize(count);
    const SDL_Rect all{0, 0, width, height};
    const int pitch = width * 4;
    SDL_SetRenderTarget(renderer_, level.mask);
    const bool maskRead = SDL_RenderReadPixels(renderer_, &all, SDL_PIXELFORMAT_ARGB8888,
                                               cpuMask_.data(), pitch) == 0;
    SDL_SetRenderTarget(renderer_, level.content);
    const bool contentRead = SDL_RenderReadPixels(renderer_, &all, SDL_PIXELFORMAT_ARGB8888,
                                                  cpuContent_.data(), pitch) == 0;
    // Comes before the error check, so that drawing goes on in the right target even when a read
    // failed.
    setTarget(level.previousTarget);
    if (!maskRead || !contentRead) {
        ReportOnce::log("sdlstencilread",
                        std::string("SdlRenderer: cannot read a stencil back: ") + SDL_GetError());
        return;
    }
    for (size_t i = 0; i < count; ++i) {
        const uint32_t maskAlpha = cpuMask_[i] >> 24;
        const uint32_t keep = level.inverted ? 255 - maskAlpha : maskAlpha;
        const uint32_t pixel = cpuContent_[i];
        // The content is premultiplied; scale all channels, then store straight alpha for
        // the ordinary blend that puts it on screen.
        const uint32_t alpha = channel(pixel, 24) * keep / 255;
        // Also keeps the division by alpha below from dividing by zero.
        if (alpha == 0) {
            cpuContent_[i] = 0;
            continue;
        }
        // Content with alpha 128 and red 100 under mask alpha 128: alpha becomes 64 and red 50,
        // and dividing back gives (50 * 255 + 32) / 64 = 199. The + alpha / 2 rounds to nearest,
        // and the cap at 255 guards against rounding pushing a channel past its byte.
        auto straight = [&](int shift) {
            const uint32_t premultiplied = channel(pixel, shift) * keep / 255;
            return std::min<uint32_t>(255, (premultiplied * 255 + alpha / 2) / alpha);
        };
        cpuContent_[i] = (alpha << 24) | (straight(16) << 16) | (straight(8) << 8) | straight(0);
    }
    // One texture serves every depth, since it is filled and copied at once. releaseTargets drops
    // it when the output size changes.
    if (!cpuComposite_) {
        cpuComposite_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_STREAMING, width, height);
        if (cpuComposite_) SDL_SetTextureBlendMode(cpuComposite_, SDL_BLENDMODE_BLEND);
    }
    if (!cpuComposite_) return;
    SDL_UpdateTexture(cpuComposite_, nullptr, cpuContent_.data(), pitch);
    SDL_RenderCopy(renderer_, cpuComposite_, nullptr, nullptr);
}

}  // namespace lge
