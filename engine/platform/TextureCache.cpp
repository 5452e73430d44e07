// Loading pictures once by full path and dropping the ones nobody holds.
#include "engine/platform/TextureCache.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"

namespace lge {

// Keeps one Texture per resolved file path, so asking again for the same picture returns the same
// object. addImage resolves the name, looks in the map, and only on a miss reads the bytes and
// parses the header. The map's Ptr is the cache's own reference, and callers get a plain pointer
// that they must retain if they want to keep it past a removal.
TextureCache& TextureCache::getInstance() {
    // Never destroyed: textures may still be held by nodes that outlive static destruction.
    static TextureCache* instance = new TextureCache();
    return *instance;
}

TextureCache::~TextureCache() = default;

Texture* TextureCache::addImage(const std::string& path) {
    const std::string fullPath = FileUtils::getInstance().fullPathForFilename(path);
    if (fullPath.empty()) return nullptr;
    const auto cached = textures_.find(fullPath);
    if (cached != textures_.end()) return cached->second.get();

    bool ok = false;
    const std::vector<uint8_t> bytes = FileUtils::getInstance().getDataFromFile(fullPath, &ok);
    ImageHeader header;
    if (!ok || !ImageHeader::parse(bytes, header)) {
        // insert reports true only when the path is new to the set, so a later failure is read
        // again but not logged again.
        if (reportedMissing_.insert(fullPath).second) {
            log(ok ? "TextureCache: %s is not a picture" : "TextureCache: cannot read %s",
                path.c_str());
        }
        return nullptr;
    }
    Ptr<Texture> texture(new Texture(fullPath, header));
    texture->release();  // the Ptr now holds the only reference
    // The plain pointer is taken before the Ptr is moved into the map.
    Texture* result = texture.get();
    textures_.emplace(fullPath, std::move(texture));
    return result;
}

Texture* TextureCache::getTextureForKey(const std::string& path) const {
    const auto it = textures_.find(FileUtils::getInstance().fullPathForFilename(path));
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeTexture(Texture* texture) {
    if (!texture) return;
    // The map is ordered by path, so finding a texture by address means walking it; the argument
    // is only compared, not dereferenced.
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second.get() == texture) {
            textures_.erase(it);
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& path) {
    textures_.erase(FileUtils::getInstance().fullPathForFilename(path));
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 is the map's own Ptr, so no node or other holder is left.
        if (it->second->getReferenceCount() == 1) {
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures() {
    textures_.clear();
    reportedMissing_.clear();
}

uint64_t TextureCache::getTotalPixelBytes() const {
    uint64_t total = 0;
    for (const auto& entry : textures_) total += entry.second->getPixelBytes();
    return total;
}

// A single 512 x 512 picture counts 1,048,576 bytes and gives "textures: 1, 1.00 MiB".
std::string TextureCache::getMemoryReport() const {
    char line[96];
    std::snprintf(line, sizeof line, "textures: %zu, %.2f MiB", textures_.size(),
                  static_cast<double>(getTotalPixelBytes()) / (1024.0 * 1024.0));
    return line;
}

}  // namespace lge
