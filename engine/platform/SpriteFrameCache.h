// SpriteFrameCache: sprite-sheet frames by name, read from ".plist" files.
#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/core/Ref.h"
#include "engine/platform/SpriteFrame.h"

namespace lge {

// Sprite-sheet frames by name, read from the ".plist" files that texture packers write. Main
// thread only.
//
// Understood: the "frames" dictionary with, per frame, "frame" ("{{x,y},{w,h}}"), "offset"
// ("{x,y}"), "rotated" and "sourceSize" ("{w,h}") — or the newer names "textureRect",
// "spriteOffset", "textureRotated", "spriteSourceSize" — and "metadata" with
// "textureFileName" (relative to the plist's folder; the plist's own name with ".png" when
// absent). A malformed file or frame is skipped with a log line.
class SpriteFrameCache {
  public:
    static SpriteFrameCache& getInstance();

    // Adds the frames of `plistPath` (relative names below the data root). A file is read
    // once; later calls are no-ops. Returns the number of frames added.
    size_t addSpriteFramesWithFile(const std::string& plistPath);
    bool isSpriteFramesWithFileLoaded(const std::string& plistPath) const;

    // nullptr when no loaded sheet has a frame of that name.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;

    void removeSpriteFramesFromFile(const std::string& plistPath);
    void removeSpriteFrames();
    size_t getFrameCount() const { return frames_.size(); }

  private:
    SpriteFrameCache() = default;

    struct Entry {
        Ptr<SpriteFrame> frame;
        std::string sheet;
    };
    std::map<std::string, Entry> frames_;
    std::set<std::string> loadedSheets_;
};

}  // namespace lge
