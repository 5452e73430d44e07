// Rendering strings to textures once and dropping the ones not drawn for a while.
#include "engine/backend/sdl/SdlTextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <vector>

#include "engine/backend/sdl/SdlFontLibrary.h"
#include "engine/core/ReportOnce.h"

namespace lge {

namespace {
// Counts four bytes a pixel, so a 200 by 50 string is 40000 bytes. An entry without a texture
// keeps zero width and height and counts as nothing.
uint64_t entryBytes(const SdlTextCache::Entry& entry) {
    return static_cast<uint64_t>(entry.width) * static_cast<uint64_t>(entry.height) * 4;
}
}  // namespace

SdlTextCache::SdlTextCache(SDL_Renderer* renderer, std::shared_ptr<SdlFontLibrary> fonts)
    : renderer_(renderer), fonts_(std::move(fonts)) {}

SdlTextCache::~SdlTextCache() {
    clear();
}

// Destroys the textures itself because the map holds bare pointers. The destructor comes through
// here too, so the SDL renderer has to outlive the cache.
void SdlTextCache::clear() {
    for (auto& entry : entries_)
        if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
    entries_.clear();
    bytes_ = 0;
}

// The reference stays good while other strings are added, since unordered_map never moves its
// elements, but endFrame() or clear() can end it.
const SdlTextCache::Entry& SdlTextCache::get(const std::string& text, const std::string& fontName,
                                             int pixelSize, uint64_t frame) {
    const std::string& file = fonts_->fileForName(fontName);
    // The key starts with the font file, so two names for one file share their textures. The zero
    // bytes keep a file name's last digits from running into the size.
    std::string key = file;
    key += '\0';
    key += std::to_string(pixelSize);
    key += '\0';
    key += text;
    auto found = entries_.find(key);
    if (found != entries_.end()) {
        found->second.lastFrame = frame;
        return found->second;
    }
    // A failed rendering is stored as well, with a null texture, so it is not tried again every
    // frame while the string is still asked for.
    Entry entry;
    entry.lastFrame = frame;
    if (TTF_Font* font = fonts_->font(file, pixelSize)) {
        const SDL_Color white{255, 255, 255, 255};
        // A blank string has no width; there is nothing to draw then.
        SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), white);
        if (surface) {
            entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
            if (entry.texture) {
                entry.width = surface->w;
                entry.height = surface->h;
                SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
            } else {
                ReportOnce::log(
                    "texttexture",
                    std::string("SdlTextCache: cannot make a text texture: ") + SDL_GetError());
            }
            SDL_FreeSurface(surface);
        }
    }
    bytes_ += entryBytes(entry);
    return entries_.emplace(std::move(key), entry).first->second;
}

void SdlTextCache::endFrame(uint64_t frame) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // The difference is unsigned, so `frame` must not be lower than any lastFrame stored. A
        // string last drawn in frame 100 survives frame 220 and goes in frame 221.
        if (frame - it->second.lastFrame > kFramesKept) {
            bytes_ -= entryBytes(it->second);
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    if (bytes_ <= kMaxBytes) return;
    // Still too big: drop the least recently drawn strings, but none drawn this frame.
    std::vector<std::pair<uint64_t, std::string>> byAge;
    // The keys are copied because the loop below erases entries from the map.
    for (const auto& entry : entries_) byAge.emplace_back(entry.second.lastFrame, entry.first);
    std::sort(byAge.begin(), byAge.end());
    for (const auto& old : byAge) {
        // Oldest come first, so the first entry of this frame ends the search. The cache can
        // therefore stay above kMaxBytes when this frame's strings alone exceed it.
        if (bytes_ <= kMaxBytes || old.first >= frame) break;
        auto it = entries_.find(old.second);
        bytes_ -= entryBytes(it->second);
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        entries_.erase(it);
    }
}

}  // namespace lge
