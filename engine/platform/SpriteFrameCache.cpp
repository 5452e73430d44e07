// Reading sprite-sheet ".plist" files into frames by name.
#include "engine/platform/SpriteFrameCache.h"

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PropertyList.h"
#include "engine/platform/TextureCache.h"

namespace lge {

namespace {
// Loads sprite sheets into a table of frames by name, each entry remembering the full path of its
// sheet. addSpriteFramesWithFile resolves and parses the plist, asks TextureCache for the picture,
// then has readFrame check each entry before it is stored. The resolved path is the key for
// loading, querying and removing a sheet, so different spellings that resolve to one file count as
// the same sheet. A malformed frame is skipped without failing the rest.
std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Gives a bare file name, to which the caller adds the folder: "ui/main.plist" becomes "main.png".
// Only the last extension goes, so "a.b.plist" becomes "a.b.png".
std::string defaultTextureName(const std::string& plistPath) {
    std::string name = plistPath.substr(folderOf(plistPath).size());
    const size_t dot = name.find_last_of('.');
    if (dot != std::string::npos) name.erase(dot);
    return name + ".png";
}

// The first of two keys that is present, as text.
std::string eitherString(const PlistValue& dict, const char* key, const char* newerKey) {
    // Presence decides, not type: if the first key holds something other than a string, the result
    // is empty and the second key is not tried.
    if (dict.find(key)) return dict.stringFor(key);
    return dict.stringFor(newerKey);
}

// Builds a frame from either set of key names, and sets `out` only when every check has passed.
// The rectangle is required; offset and source size are optional, but text that is present and
// malformed rejects the frame.
bool readFrame(const std::string& name, const PlistValue& dict, Texture* texture,
               Ptr<SpriteFrame>& out) {
    if (!dict.isDict()) return false;
    Rect rect;
    if (!PropertyList::parseRect(eitherString(dict, "frame", "textureRect"), rect)) return false;
    if (rect.size.width <= 0 || rect.size.height <= 0 || rect.origin.x < 0 || rect.origin.y < 0)
        return false;
    const bool rotated =
        dict.find("rotated") ? dict.boolFor("rotated") : dict.boolFor("textureRotated");
    Vec2 offset;
    const std::string offsetText = eitherString(dict, "offset", "spriteOffset");
    if (!offsetText.empty() && !PropertyList::parsePoint(offsetText, offset)) return false;
    // Without a source size the picture counts as untrimmed, its original size being that of the
    // rectangle.
    Size originalSize = rect.size;
    const std::string sizeText = eitherString(dict, "sourceSize", "spriteSourceSize");
    if (!sizeText.empty() && !PropertyList::parseSize(sizeText, originalSize)) return false;
    if (originalSize.width <= 0 || originalSize.height <= 0) return false;
    // Without a texture there are no bounds to check, and the frame is still accepted.
    if (texture) {
        // A rectangle that leaves the sheet would make the renderer read outside the picture.
        const float areaWidth = rotated ? rect.size.height : rect.size.width;
        // A rotated frame swaps its sides on the sheet: {{10,20},{30,50}} covers 50 by 30 pixels
        // there, so the sheet must be at least 60 wide and 50 high.
        const float areaHeight = rotated ? rect.size.width : rect.size.height;
        if (rect.origin.x + areaWidth > static_cast<float>(texture->getPixelsWide()) ||
            rect.origin.y + areaHeight > static_cast<float>(texture->getPixelsHigh())) {
            return false;
        }
    }
    Ptr<SpriteFrame> frame(new SpriteFrame(name, texture, rect, rotated, offset, originalSize));
    frame->release();  // the Ptr holds the only reference
    out = std::move(frame);
    return true;
}
}  // namespace

// Allocated once and never deleted, so the frames are not released during static destruction.
SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache* instance = new SpriteFrameCache();
    return *instance;
}

// Returns the number of frames stored by this call, so 0 can mean a failure, a sheet already
// loaded or one without a usable frame.
size_t SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistPath) {
    const std::string fullPath = FileUtils::getInstance().fullPathForFilename(plistPath);
    if (fullPath.empty() || loadedSheets_.count(fullPath)) return 0;
    bool ok = false;
    const std::string text = FileUtils::getInstance().getStringFromFile(fullPath, &ok);
    if (!ok) {
        log("SpriteFrameCache: cannot read %s", plistPath.c_str());
        return 0;
    }
    PlistValue root;
    std::string error;
    if (!PropertyList::parse(text, root, &error)) {
        log("SpriteFrameCache: %s is not a property list (%s)", plistPath.c_str(), error.c_str());
        return 0;
    }
    const PlistValue* frames = root.find("frames");
    if (!frames || !frames->isDict()) {
        log("SpriteFrameCache: %s has no frames", plistPath.c_str());
        return 0;
    }
    std::string textureName;
    if (const PlistValue* metadata = root.find("metadata")) {
        textureName = metadata->stringFor("textureFileName");
    }
    // The fallback always ends in ".png", so the name is not empty when front() is called below.
    if (textureName.empty()) textureName = defaultTextureName(fullPath);
    const std::string texturePath =
        textureName.front() == '/' ? textureName : folderOf(fullPath) + textureName;
    Texture* texture = TextureCache::getInstance().addImage(texturePath);

    // Marked only after the plist has proved usable, so a file that could not be read or parsed
    // can be tried again. Skipped frames or a missing texture do not prevent the mark.
    loadedSheets_.insert(fullPath);
    size_t added = 0;
    for (const auto& member : frames->dict) {
        Ptr<SpriteFrame> frame;
        if (!readFrame(member.first, member.second, texture, frame)) {
            log("SpriteFrameCache: skipping the malformed frame \"%s\" of %s", member.first.c_str(),
                plistPath.c_str());
            continue;
        }
        // A name already in the table is taken over, along with its sheet, by the frame read last.
        frames_[member.first] = Entry{std::move(frame), fullPath};
        ++added;
    }
    return added;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plistPath) const {
    return loadedSheets_.count(FileUtils::getInstance().fullPathForFilename(plistPath)) != 0;
}

// The pointer is borrowed from the cache; a caller that keeps it past a removal or replacement
// must hold its own reference.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    const auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second.frame.get();
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plistPath) {
    const std::string fullPath = FileUtils::getInstance().fullPathForFilename(plistPath);
    // Entries are matched by the sheet that last supplied them, so a name since taken over by
    // another sheet stays. erase returns the next iterator, which keeps the loop valid.
    for (auto it = frames_.begin(); it != frames_.end();) {
        it = it->second.sheet == fullPath ? frames_.erase(it) : std::next(it);
    }
    loadedSheets_.erase(fullPath);
}

// Both are cleared together, since a sheet still marked as loaded would be refused by
// addSpriteFramesWithFile.
void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    loadedSheets_.clear();
}

}  // namespace lge
