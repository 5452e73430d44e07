// SdlTextCache: strings rendered once into textures and kept while they are drawn.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace lge {

class SdlFontLibrary;

// Strings rendered once into textures (white, tinted when drawn) and kept while they are drawn.
// Labels mostly show the same text frame after frame; a string not drawn for a while, or the
// least recently drawn ones when the cache grows too big, are dropped at the end of a frame.
class SdlTextCache {
  public:
    static constexpr uint64_t kFramesKept = 120;
    static constexpr uint64_t kMaxBytes = 48ull << 20;

    struct Entry {
        SDL_Texture* texture = nullptr;  // nullptr: nothing to draw (blank text, no font)
        int width = 0;
        int height = 0;
        uint64_t lastFrame = 0;
    };

    SdlTextCache(SDL_Renderer* renderer, std::shared_ptr<SdlFontLibrary> fonts);
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    // The rendered string, made on first use.
    const Entry& get(const std::string& text, const std::string& fontName, int pixelSize,
                     uint64_t frame);
    void endFrame(uint64_t frame);
    void clear();

    size_t size() const { return entries_.size(); }
    uint64_t bytes() const { return bytes_; }

  private:
    SDL_Renderer* renderer_;
    std::shared_ptr<SdlFontLibrary> fonts_;
    std::unordered_map<std::string, Entry> entries_;
    uint64_t bytes_ = 0;
};

}  // namespace lge
