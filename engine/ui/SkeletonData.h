// SkeletonData: the bones, slots, skins and timelines of a Spine-format skeleton.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"

namespace lge {

// The parts of a Spine-format skeleton the game draws: bones, slots, region attachments of the
// skins, and bone rotate/translate/scale and slot attachment timelines. Other timelines only
// count towards the animation's duration.

struct SkeletonBone {
    std::string name;
    int parent = -1;  // index into the bones, always before this bone
    float x = 0, y = 0;
    float rotation = 0;  // degrees, counter-clockwise as the file has it
    float scaleX = 1, scaleY = 1;
    float length = 0;
};

struct SkeletonSlot {
    std::string name;
    int bone = 0;
    std::string attachment;  // shown in the setup pose; empty for none
    Color4B color{255, 255, 255, 255};
};

struct RegionAttachment {
    std::string name;
    std::string path;  // atlas region name
    float x = 0, y = 0;
    float rotation = 0;
    float scaleX = 1, scaleY = 1;
    float width = 0, height = 0;
};

struct SkeletonKeyframe {
    float time = 0;
    float x = 0, y = 0;  // rotate timelines keep the angle in x
    bool stepped = false;
};

struct BoneTimelines {
    int bone = 0;
    std::vector<SkeletonKeyframe> rotate, translate, scale;
};

struct AttachmentKeyframe {
    float time = 0;
    std::string name;  // empty: no attachment
};

struct SkeletonAnimation {
    std::string name;
    // The latest keyframe time over every timeline of the animation.
    float duration = 0;
    std::vector<BoneTimelines> bones;
    std::map<int, std::vector<AttachmentKeyframe>> slotAttachments;
};

struct AtlasPage {
    std::string file;  // below the data root
    Size size;
};

// Where a picture lies on an atlas page. `rect` is in page pixels with the size as drawn;
// when `rotated`, the page holds it a quarter turn clockwise. `offset` and `original` give the
// trimmed border (offset from the lower left of the untrimmed picture).
struct AtlasRegion {
    std::string name;
    int page = 0;
    Rect rect;
    bool rotated = false;
    Size original;
    Vec2 offset;
};

class SkeletonData {
  public:
    // Nesting deeper than this in a skeleton file is not a skeleton.
    static constexpr int kMaxJsonDepth = 64;

    std::vector<SkeletonBone> bones;
    std::vector<SkeletonSlot> slots;
    // Skin name -> per slot index -> attachment name -> region attachment.
    std::map<std::string, std::map<int, std::map<std::string, RegionAttachment>>> skins;
    std::map<std::string, SkeletonAnimation> animations;
    std::vector<AtlasPage> atlasPages;
    std::map<std::string, AtlasRegion> atlasRegions;

    const SkeletonAnimation* findAnimation(const std::string& name) const;
    const AtlasRegion* findRegion(const std::string& name) const;
    const RegionAttachment* findAttachment(int slot, const std::string& name) const;
    int findBone(const std::string& name) const;
    int findSlot(const std::string& name) const;

    // Reads the skeleton JSON; positions and sizes are multiplied by `scale`. False with
    // `error` set when the text is not a skeleton; bad entries inside are skipped.
    bool parseSkeletonJson(const std::string& text, float scale, std::string& error);
    // Reads a texture-atlas text; page files are relative to `folder` (trailing '/' or empty).
    bool parseAtlas(const std::string& text, const std::string& folder, std::string& error);
};

// Skeletons by file pair, each read once. nullptr (logged once) when the JSON cannot be read.
class SkeletonDataCache {
  public:
    static std::shared_ptr<const SkeletonData> get(const std::string& jsonFile,
                                                   const std::string& atlasFile, float scale);
    static void clear();
};

}  // namespace lge
