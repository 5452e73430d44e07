// Reading Spine-format skeleton files and their atlases.
#include "engine/ui/SkeletonData.h"

#include <json/json.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/ReportOnce.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JsonParse.h"

namespace lge {

namespace {

// Turns skeleton JSON and atlas text into one SkeletonData and shares the result between callers
// that ask for the same files and scale. The small readers at the top return a fallback for a
// missing or mistyped value, so a bad entry is skipped or defaulted while the rest still loads.
// Bones are read before slots, slots before skins, and animations last, because later parts name
// earlier ones and those names are resolved to vector indices at once. SkeletonDataCache::get
// reads the files, runs both parsers and stores the result, which is handed out as const because
// it is shared.
float number(const Json::Value& object, const char* key, float fallback) {
    if (!object.isObject()) return fallback;
    const Json::Value& value = object[key];
    if (!value.isNumeric()) return fallback;
    const double v = value.asDouble();
    return std::isfinite(v) ? static_cast<float>(v) : fallback;
}

std::string text(const Json::Value& object, const char* key, const std::string& fallback = "") {
    if (!object.isObject()) return fallback;
    const Json::Value& value = object[key];
    return value.isString() ? value.asString() : fallback;
}

// "rrggbbaa" as the files write colours; white when malformed.
Color4B parseColor(const std::string& hex) {
    // Checking the length and every digit first matters because strtoul would quietly accept
    // blanks, signs or a partly valid text.
    if (hex.size() != 8 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return Color4B(255, 255, 255, 255);
    // Reads two hex digits starting at the given position, so "ff8000ff" becomes 255, 128, 0, 255.
    auto byte = [&](size_t at) {
        return static_cast<uint8_t>(std::strtoul(hex.substr(at, 2).c_str(), nullptr, 16));
    };
    return Color4B(byte(0), byte(2), byte(4), byte(6));
}

// The latest "time" anywhere inside an animation: every timeline kind counts.
float latestKeyTime(const Json::Value& value, int depth) {
    // Bounds the recursion by the same limit the JSON reader is given.
    if (depth > SkeletonData::kMaxJsonDepth) return 0;
    float latest = 0;
    if (value.isObject()) {
        // An object's own time competes with those found in its members, and the search starts
        // from 0, so negative times never count.
        latest = std::max(latest, number(value, "time", 0));
        for (const std::string& member : value.getMemberNames())
            latest = std::max(latest, latestKeyTime(value[member], depth + 1));
    } else if (value.isArray()) {
        for (const Json::Value& item : value)
            latest = std::max(latest, latestKeyTime(item, depth + 1));
    }
    return latest;
}

// Reads one timeline into keys sorted by time. A null altXKey means there is no second spelling
// for x, and a null yKey means the timeline has one value, leaving y at 0. Anything but an array
// gives an empty list, and the sort is stable, so keys with equal times keep their file order.
std::vector<SkeletonKeyframe> parseKeyframes(const Json::Value& frames, const char* xKey,
                                             const char* altXKey, const char* yKey, float fallback,
                                             float scale) {
    std::vector<SkeletonKeyframe> keys;
    if (!frames.isArray()) return keys;
    for (const Json::Value& frame : frames) {
        if (!frame.isObject()) continue;
        SkeletonKeyframe key;
        key.time = std::max(0.0f, number(frame, "time", 0));
        // xKey wins over altXKey, and the fallback applies only when neither holds a number. The
        // fallback is multiplied by the scale too, which changes nothing for the values passed in
        // this file: 0, or 1 with a scale of 1.
        key.x = number(frame, xKey, altXKey ? number(frame, altXKey, fallback) : fallback) * scale;
        key.y = yKey ? number(frame, yKey, fallback) * scale : 0;
        // The type is tested first because a curve may also be given as something other than text;
        // such a key is simply not stepped.
        key.stepped = frame["curve"].isString() && frame["curve"].asString() == "stepped";
        keys.push_back(key);
    }
    // Keys are sampled by time; a file with keys out of order is read in time order.
    std::stable_sort(
        keys.begin(), keys.end(),
        [](const SkeletonKeyframe& a, const SkeletonKeyframe& b) { return a.time < b.time; });
    return keys;
}

void parseSkinAttachments(SkeletonData& data, const std::string& skinName, const Json::Value& slots,
                          float scale) {
    if (!slots.isObject()) return;
    // Creates the skin even if no attachment below is kept. A name met twice adds to the same
    // skin, with later attachments replacing earlier ones of the same slot and name.
    auto& skin = data.skins[skinName];
    for (const std::string& slotName : slots.getMemberNames()) {
        const int slot = data.findSlot(slotName);
        const Json::Value& attachments = slots[slotName];
        // Skins are keyed by slot index, so a slot that was not kept by parseSkeletonJson has no
        // place to store its attachments.
        if (slot < 0 || !attachments.isObject()) continue;
        for (const std::string& name : attachments.getMemberNames()) {
            const Json::Value& entry = attachments[name];
            if (!entry.isObject()) continue;
            // Meshes, bounding boxes and the like are not drawn here.
            if (text(entry, "type", "region") != "region") continue;
            RegionAttachment region;
            // The defaults chain: the member key stands in for a missing name, and the name for a
            // missing path. A key "head" with only the path "img/head" is stored under "head",
            // named "head" and has the path "img/head".
            region.name = text(entry, "name", name);
            region.path = text(entry, "path", region.name);
            region.x = number(entry, "x", 0) * scale;
            region.y = number(entry, "y", 0) * scale;
            region.rotation = number(entry, "rotation", 0);
            region.scaleX = number(entry, "scaleX", 1);
            region.scaleY = number(entry, "scaleY", 1);
            // Positions and sizes take the load scale; the rotation and the scale factors above do
            // not, as they are not lengths.
            region.width = std::max(0.0f, number(entry, "width", 0) * scale);
            region.height = std::max(0.0f, number(entry, "height", 0) * scale);
            skin[slot][name] = region;
        }
    }
}

SkeletonAnimation parseAnimation(const SkeletonData& data, const std::string& name,
                                 const Json::Value& body, float scale) {
    SkeletonAnimation animation;
    animation.name = name;
    // Measured over the whole body, so timeline kinds that are not read below still lengthen the
    // animation. If the last bone key is at 0.5 and some other timeline ends at 1.2, the duration
    // is 1.2.
    animation.duration = latestKeyTime(body, 0);
    const Json::Value& bones = body["bones"];
    if (bones.isObject()) {
        for (const std::string& boneName : bones.getMemberNames()) {
            const int bone = data.findBone(boneName);
            const Json::Value& timelines = bones[boneName];
            if (bone < 0 || !timelines.isObject()) continue;
            BoneTimelines entry;
            entry.bone = bone;
            // Older and newer files name the angle differently, so both keys are accepted. Angles
            // are not lengths and keep a scale of 1.
            entry.rotate = parseKeyframes(timelines["rotate"], "angle", "value", nullptr, 0, 1);
            entry.translate = parseKeyframes(timelines["translate"], "x", nullptr, "y", 0, scale);
            // A missing scale component means 1, not 0, which would collapse the bone.
            entry.scale = parseKeyframes(timelines["scale"], "x", nullptr, "y", 1, 1);
            animation.bones.push_back(std::move(entry));
        }
    }
    const Json::Value& slots = body["slots"];
    if (slots.isObject()) {
        for (const std::string& slotName : slots.getMemberNames()) {
            const int slot = data.findSlot(slotName);
            const Json::Value& timelines = slots[slotName];
            // Checked before the member lookup below, since indexing a number or text by key
            // throws and would abandon the whole load.
            if (!timelines.isObject()) {
                log("SkeletonData: slot %s of animation %s is not an object; skipped",
                    slotName.c_str(), name.c_str());
                continue;
            }
            const Json::Value& frames = timelines["attachment"];
            if (slot < 0 || !frames.isArray()) continue;
            std::vector<AttachmentKeyframe> keys;
            for (const Json::Value& frame : frames) {
                if (!frame.isObject()) continue;
                keys.push_back({std::max(0.0f, number(frame, "time", 0)), text(frame, "name")});
            }
            // Stable, so of two changes at the same time the one later in the file stays later.
            std::stable_sort(keys.begin(), keys.end(),
                             [](const AttachmentKeyframe& a, const AttachmentKeyframe& b) {
                                 return a.time < b.time;
                             });
            animation.slotAttachments[slot] = std::move(keys);
        }
    }
    return animation;
}

// Also strips a carriage return, which std::getline leaves at the end of each line in files with
// Windows line ends.
std::string trim(const std::string& s) {
    const size_t start = s.find_first_not_of(" \t\r");
    if (start == std::string::npos) return "";
    const size_t end = s.find_last_not_of(" \t\r");
    return s.substr(start, end - start + 1);
}

// "12, 34" or "1,2,3,4" -> numbers; missing ones stay as they were.
void parseNumbers(const std::string& value, float* out, size_t count) {
    std::istringstream in(value);
    std::string part;
    for (size_t i = 0; i < count && std::getline(in, part, ','); ++i) {
        const std::string number = trim(part);
        char* end = nullptr;
        const double v = std::strtod(number.c_str(), &end);
        // If strtod consumed nothing, end still equals the start and the slot keeps its value:
        // "1,,3" sets the first and third numbers and leaves the second alone. Trailing text is
        // ignored, so "12px" reads as 12.
        if (end != number.c_str() && std::isfinite(v)) out[i] = static_cast<float>(v);
    }
}

}  // namespace

// The pointer leads into this object's own map, so it must not outlive the data or the entry; null
// means there is no such animation.
const SkeletonAnimation* SkeletonData::findAnimation(const std::string& name) const {
    const auto it = animations.find(name);
    return it == animations.end() ? nullptr : &it->second;
}

const AtlasRegion* SkeletonData::findRegion(const std::string& name) const {
    const auto it = atlasRegions.find(name);
    return it == atlasRegions.end() ? nullptr : &it->second;
}

// Looks in one skin only: "default" if there is one, otherwise the first in the map. An attachment
// missing from that skin gives null even if another skin has it.
const RegionAttachment* SkeletonData::findAttachment(int slot, const std::string& name) const {
    if (skins.empty()) return nullptr;
    auto skin = skins.find("default");
    if (skin == skins.end()) skin = skins.begin();
    const auto slotEntry = skin->second.find(slot);
    if (slotEntry == skin->second.end()) return nullptr;
    const auto attachment = slotEntry->second.find(name);
    return attachment == slotEntry->second.end() ? nullptr : &attachment->second;
}

// A linear search in which the first of several equal names wins. While bones are still being read
// it sees only those already stored, which parseSkeletonJson relies on to check parents.
int SkeletonData::findBone(const std::string& name) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == name) return static_cast<int>(i);
    return -1;
}

int SkeletonData::findSlot(const std::string& name) const {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == name) return static_cast<int>(i);
    return -1;
}

// Fails only when the source is not a JSON object, and then nothing has been stored yet. Bones and
// slots are appended to what is already there, so it is meant for a fresh object.
bool SkeletonData::parseSkeletonJson(const std::string& source, float scale, std::string& error) {
    Json::CharReaderBuilder builder;
    builder["stackLimit"] = kMaxJsonDepth;
    builder["collectComments"] = false;
    Json::Value root;
    std::string parseErrors;
    if (!parseJson(builder, source, root, parseErrors) || !root.isObject()) {
        error = parseErrors.empty() ? "not a JSON object" : parseErrors;
        return false;
    }
    // A zero, negative or non-finite scale would flatten, mirror or spoil every length, so it is
    // replaced by 1.
    if (!std::isfinite(scale) || scale <= 0) scale = 1;

    const Json::Value& boneList = root["bones"];
    if (boneList.isArray()) {
        for (const Json::Value& entry : boneList) {
            if (!entry.isObject()) continue;
            SkeletonBone bone;
            bone.name = text(entry, "name");
            const std::string parent = text(entry, "parent");
            // As only stored bones are found, a parent's index is always lower than its child's:
            // "hip" followed by "leg" with parent "hip" gives leg the parent 0. One forward pass
            // over the vector therefore meets each parent before its children. A root has -1.
            bone.parent = parent.empty() ? -1 : findBone(parent);
            // A bone whose parent is unknown or comes later cannot be placed: skip it.
            if (bone.name.empty() || (!parent.empty() && bone.parent < 0)) continue;
            bone.x = number(entry, "x", 0) * scale;
            bone.y = number(entry, "y", 0) * scale;
            bone.rotation = number(entry, "rotation", 0);
            bone.scaleX = number(entry, "scaleX", 1);
            bone.scaleY = number(entry, "scaleY", 1);
            bone.length = number(entry, "length", 0) * scale;
            bones.push_back(bone);
        }
    }
    const Json::Value& slotList = root["slots"];
    if (slotList.isArray()) {
        for (const Json::Value& entry : slotList) {
            if (!entry.isObject()) continue;
            SkeletonSlot slot;
            slot.name = text(entry, "name");
            slot.bone = findBone(text(entry, "bone"));
            // Skipped slots take no index, so slot numbers count the kept slots and can differ
            // from positions in the file.
            if (slot.name.empty() || slot.bone < 0) continue;
            slot.attachment = text(entry, "attachment");
            slot.color = parseColor(text(entry, "color", "ffffffff"));
            slots.push_back(slot);
        }
    }
    // Skins: an object of skins (older files) or an array of {name, attachments}.
    const Json::Value& skinList = root["skins"];
    if (skinList.isObject()) {
        for (const std::string& name : skinList.getMemberNames())
            parseSkinAttachments(*this, name, skinList[name], scale);
    } else if (skinList.isArray()) {
        for (const Json::Value& skin : skinList)
            if (skin.isObject())
                parseSkinAttachments(*this, text(skin, "name", "default"), skin["attachments"],
                                     scale);
    }
    const Json::Value& animationList = root["animations"];
    if (animationList.isObject()) {
        for (const std::string& name : animationList.getMemberNames()) {
            const Json::Value& body = animationList[name];
            // Looking into a number or a text as if it were an object throws; such an
            // animation is skipped, the rest of the file still plays.
            if (!body.isObject()) {
                log("SkeletonData: animation %s is not an object; skipped", name.c_str());
                continue;
            }
            animations[name] = parseAnimation(*this, name, body, scale);
        }
    }
    return true;
}

// Reads line by line with two pieces of state: whether a page is open, and which region is
// current. A blank line closes both. A line without a colon names a page if none is open,
// otherwise a region; a line with a colon sets a property of the current region, or of the page
// before its first region. With folder "ui/", the lines "hero.png", "size: 256,128", "head", "xy:
// 2, 4" give page "ui/hero.png" of 256 by 128 and region "head" at 2, 4.
bool SkeletonData::parseAtlas(const std::string& source, const std::string& folder,
                              std::string& error) {
    std::istringstream lines(source);
    std::string line;
    bool inPage = false;
    AtlasRegion* region = nullptr;
    // Remembered so that the check at the end counts only the pages added by this call.
    const size_t firstPage = atlasPages.size();
    while (std::getline(lines, line)) {
        const std::string trimmed = trim(line);
        if (trimmed.empty()) {
            inPage = false;
            region = nullptr;
            continue;
        }
        const size_t colon = trimmed.find(':');
        if (colon == std::string::npos) {
            if (!inPage) {
                atlasPages.push_back({folder + trimmed, Size()});
                inPage = true;
                region = nullptr;
            } else {
                AtlasRegion& added = atlasRegions[trimmed];
                // Resets a region whose name was seen before, so no property of the earlier one
                // survives and the later definition wins.
                added = AtlasRegion();
                added.name = trimmed;
                // Regions belong to the page opened last, which is always the last element.
                added.page = static_cast<int>(atlasPages.size() - 1);
                region = &added;
            }
            continue;
        }
        if (!inPage) continue;  // properties before any page name
        const std::string key = trim(trimmed.substr(0, colon));
        const std::string value = trim(trimmed.substr(colon + 1));
        // Fresh zeros for each line, so numbers missing from a value become 0 instead of carrying
        // over from the previous property.
        float v[4] = {0, 0, 0, 0};
        if (!region) {
            if (key == "size") {
                parseNumbers(value, v, 2);
                atlasPages.back().size = Size(std::max(0.0f, v[0]), std::max(0.0f, v[1]));
            }
            continue;
        }
        if (key == "rotate") {
            region->rotated = value == "true" || value == "90";
        } else if (key == "xy") {
            parseNumbers(value, v, 2);
            region->rect.origin = Vec2(std::max(0.0f, v[0]), std::max(0.0f, v[1]));
        } else if (key == "size") {
            parseNumbers(value, v, 2);
            region->rect.size = Size(std::max(0.0f, v[0]), std::max(0.0f, v[1]));
        } else if (key == "bounds") {
            // Position and size in one line: "bounds: 2,4,30,40" equals "xy: 2,4" with "size:
            // 30,40".
            parseNumbers(value, v, 4);
            region->rect = Rect(std::max(0.0f, v[0]), std::max(0.0f, v[1]), std::max(0.0f, v[2]),
                                std::max(0.0f, v[3]));
        } else if (key == "orig") {
            parseNumbers(value, v, 2);
            region->original = Size(std::max(0.0f, v[0]), std::max(0.0f, v[1]));
        } else if (key == "offset") {
            parseNumbers(value, v, 2);
            // Unlike sizes and positions on the page, an offset may be negative and is not
            // clamped.
            region->offset = Vec2(v[0], v[1]);
        } else if (key == "offsets") {
            // Holds the offset first and the original size after it, so it does the work of
            // "offset" and "orig" together.
            parseNumbers(value, v, 4);
            region->offset = Vec2(v[0], v[1]);
            region->original = Size(std::max(0.0f, v[2]), std::max(0.0f, v[3]));
        }
    }
    // An untrimmed region is its own original.
    for (auto& entry : atlasRegions) {
        // Done after all lines are read because "orig" may come before or after the size, and only
        // now is it known to be absent.
        AtlasRegion& r = entry.second;
        if (r.original.width <= 0 || r.original.height <= 0) r.original = r.rect.size;
    }
    if (atlasPages.size() == firstPage) {
        error = "no pages";
        return false;
    }
    return true;
}

namespace {
// The one map behind get and clear, built on first use because it is a local static.
std::map<std::string, std::shared_ptr<const SkeletonData>>& skeletonCache() {
    static std::map<std::string, std::shared_ptr<const SkeletonData>> cache;
    return cache;
}
}  // namespace

std::shared_ptr<const SkeletonData> SkeletonDataCache::get(const std::string& jsonFile,
                                                           const std::string& atlasFile,
                                                           float scale) {
    std::ostringstream keyStream;
    // The scale is part of the key because lengths are multiplied while parsing; the same files at
    // 1 and 0.5 are two separate entries.
    keyStream << jsonFile << '|' << atlasFile << '|' << scale;
    const std::string key = keyStream.str();
    auto& cache = skeletonCache();
    const auto cached = cache.find(key);
    if (cached != cache.end()) return cached->second;

    FileUtils& files = FileUtils::getInstance();
    bool ok = false;
    const std::string json = files.getStringFromFile(jsonFile, &ok);
    // Nothing is cached on this path or when parsing the skeleton fails, so a later call reads the
    // file again.
    if (!ok) {
        ReportOnce::log("skeleton:" + jsonFile, "SkeletonNode: cannot read " + jsonFile);
        return nullptr;
    }
    auto data = std::make_shared<SkeletonData>();
    std::string error;
    if (!data->parseSkeletonJson(json, scale, error)) {
        ReportOnce::log("skeleton:" + jsonFile,
                        "SkeletonNode: " + jsonFile + " is not a skeleton: " + error);
        return nullptr;
    }
    // Without its atlas the skeleton still animates (and reports its completions); it just
    // has nothing to draw.
    const std::string atlas = files.getStringFromFile(atlasFile, &ok);
    // Page names in an atlas are relative to it: "ui/hero.atlas" gives the folder "ui/", slash
    // included, and a bare file name gives no prefix.
    const size_t slash = atlasFile.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "" : atlasFile.substr(0, slash + 1);
    if (!ok) {
        ReportOnce::log("atlas:" + atlasFile, "SkeletonNode: cannot read " + atlasFile);
    } else if (!data->parseAtlas(atlas, folder, error)) {
        ReportOnce::log("atlas:" + atlasFile,
                        "SkeletonNode: " + atlasFile + " is not an atlas: " + error);
    }
    // Stored even when the atlas could not be read or parsed, so later calls get the same data
    // without trying the atlas again until clear is called.
    cache[key] = data;
    return data;
}

// Drops only the cache's own references. Data still held through a shared_ptr lives on, and the
// next get loads the files afresh.
void SkeletonDataCache::clear() {
    skeletonCache().clear();
}

}  // namespace lge
