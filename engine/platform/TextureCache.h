// TextureCache: pictures by full path, each read once.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "engine/core/Ref.h"
#include "engine/platform/Texture.h"

namespace lge {

// Pictures by full path, each read once. Main thread only.
class TextureCache {
  public:
    static TextureCache& getInstance();

    // The texture of `path` (relative names below the data root), read on first request.
    // nullptr when the file is missing or not a picture; that is logged once per name, and
    // the file is tried again on the next request (it may have been downloaded since).
    Texture* addImage(const std::string& path);
    // The cached texture, without reading anything; nullptr when not cached.
    Texture* getTextureForKey(const std::string& path) const;

    void removeTexture(Texture* texture);
    void removeTextureForKey(const std::string& path);
    // Drops every texture that nobody but the cache holds on to.
    void removeUnusedTextures();
    // Drops all entries and forgets which names were already reported missing.
    void removeAllTextures();

    size_t getLoadedTextureCount() const { return textures_.size(); }
    // Sum of width x height x 4 over the cached textures.
    uint64_t getTotalPixelBytes() const;
    // One line for the memory report, e.g. "textures: 12, 3.50 MiB".
    std::string getMemoryReport() const;

  private:
    TextureCache() = default;
    ~TextureCache();

    std::map<std::string, Ptr<Texture>> textures_;
    std::set<std::string> reportedMissing_;
};

}  // namespace lge
