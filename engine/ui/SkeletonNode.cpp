// Posing and drawing a skeleton, and its animation tracks.
#include "engine/ui/SkeletonNode.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/ReportOnce.h"
#include "engine/platform/TextureCache.h"
#include "engine/render/Renderer.h"

namespace lge {

namespace {
// Summed frame steps are not exact; an end within this of the track time is reached.
constexpr double kTimeEpsilon = 1e-6;
// Ends and switches handled per track per frame; only a degenerate file gets near it.
constexpr int kMaxEventsPerFrame = 1000;
constexpr double kFullTurn = 360.0;

// Working copy of one bone's local pose, seeded from the setup pose and then overwritten by the
// tracks. The rotation stays in degrees counter-clockwise, as in the file, until boneLocal turns
// it round.
struct BonePose {
    float x, y, rotation, scaleX, scaleY;
};

// Value of a timeline at `time`: held before the first and after the last key, linear (or
// stepped) between keys; angles take the shorter way round.
bool sampleKeys(const std::vector<SkeletonKeyframe>& keys, float time, bool angle, float& x,
                float& y) {
    // False leaves x and y untouched and tells the caller that this channel has no keys, so the
    // bone keeps what the setup pose or a lower track gave it.
    if (keys.empty()) return false;
    if (time <= keys.front().time) {
        x = keys.front().x, y = keys.front().y;
        return true;
    }
    // Finds the last key at or before `time`. The scan stops at the first later key, so it relies
    // on keys in ascending time. Of several keys at the same time the last one wins.
    size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].time <= time) ++i;
    const SkeletonKeyframe& from = keys[i];
    if (i + 1 == keys.size() || from.stepped) {
        x = from.x, y = from.y;
        return true;
    }
    const SkeletonKeyframe& to = keys[i + 1];
    const float span = to.time - from.time;
    const float t = span > 0 ? (time - from.time) / span : 1.0f;
    float dx = to.x - from.x;
    // Brings the difference into -180 up to but not including 180 by taking off whole turns. From
    // 10 to 350 degrees dx is 340; 340/360 + 0.5 floors to 1, so dx becomes -20 and halfway the
    // angle is 0, not 180.
    if (angle) dx -= static_cast<float>(kFullTurn * std::floor(dx / kFullTurn + 0.5));
    x = from.x + dx * t;
    y = from.y + (to.y - from.y) * t;
    return true;
}

// Maps the ever-growing track time onto the animation. With a duration of 2, track time 5 samples
// at 1 when looping and at 2 when not, so a finished entry holds its last pose. At exactly 4 a
// looping entry is back at 0.
float sampleTime(const TrackEntry& entry) {
    const double duration = entry.getDuration();
    if (duration <= 0) return 0;
    const double time = entry.getTrackTime();
    return static_cast<float>(entry.isLoop() ? std::fmod(time, duration)
                                             : std::min(time, duration));
}

// The rightmost factor acts first: a point is scaled, then rotated, then moved to the bone's place
// in its parent. Changing the order would let the scale or rotation distort the bone's position.
AffineTransform boneLocal(const BonePose& pose) {
    // Files give angles counter-clockwise; our transforms take them clockwise.
    return AffineTransform::translation(pose.x, pose.y) *
           AffineTransform::rotationDegrees(-pose.rotation) *
           AffineTransform::scaling(pose.scaleX, pose.scaleY);
}
}  // namespace

// ---- track entry ----------------------------------------------------------------------------

double TrackEntry::endAfter(double time) const {
    // For a loop this is the end of the pass in progress: duration 2 and time 3 give (1 + 1) * 2 =
    // 4. A time that rounding left just short of an end counts as that end, so the following one
    // is returned. A finished one-shot yields `time` itself, so something queued behind it need
    // not wait for another end.
    const double duration = animation_->duration;
    if (duration <= 0) return time;
    if (!loop_) return std::max(time, duration);
    return (std::floor(time / duration + kTimeEpsilon) + 1) * duration;
}

double TrackEntry::nextEndTime() const {
    const double duration = animation_->duration;
    // An entry without length ends once; looping it would end without end.
    if (duration <= 0) return completions_ == 0 ? trackTime_ : -1;
    if (!loop_) return completions_ == 0 ? duration : -1;
    // Multiplied out from the completion count instead of summed, so rounding errors do not pile
    // up over many loops. After 2 completions of a 1.5 second animation the next end is at 4.5.
    return (completions_ + 1) * duration;
}

// ---- node -----------------------------------------------------------------------------------

SkeletonNode* SkeletonNode::createWithJsonFile(const std::string& jsonFile,
                                               const std::string& atlasFile, float scale) {
    auto* node = new SkeletonNode();
    node->autorelease();
    node->jsonFile_ = jsonFile;
    node->data_ = SkeletonDataCache::get(jsonFile, atlasFile, scale);
    if (node->data_) {
        // One element is added for each atlas page, in the same order, even where no texture was
        // obtained. AtlasRegion::page is used as an index into pages_, so skipping a page here
        // would shift the ones after it.
        for (const AtlasPage& page : node->data_->atlasPages)
            node->pages_.emplace_back(TextureCache::getInstance().addImage(page.file));
    }
    return node;
}

void SkeletonNode::onEnter() {
    Node::onEnter();
    // After cleanup (removed and added again) the update has to be asked for again.
    scheduleUpdate();
}

const SkeletonAnimation* SkeletonNode::findAnimation(const std::string& name) const {
    return data_ ? data_->findAnimation(name) : nullptr;
}

// The logging counterpart of findAnimation, used by the calls that start or queue something. The
// report keys contain the file and the animation name, so each missing animation is reported
// separately.
const SkeletonAnimation* SkeletonNode::animationFor(const std::string& name) const {
    if (!data_) {
        ReportOnce::log("skeleton-empty:" + jsonFile_,
                        "SkeletonNode: " + jsonFile_ + " is not loaded; animations are ignored");
        return nullptr;
    }
    const SkeletonAnimation* animation = data_->findAnimation(name);
    if (!animation)
        ReportOnce::log("skeleton-animation:" + jsonFile_ + ":" + name,
                        "SkeletonNode: " + jsonFile_ + " has no animation " + name);
    return animation;
}

// Valid indices are 0 to kMaxTracks - 1. With `create` the vector grows up to the index, leaving
// empty tracks in between. Growing can move the elements, so a Track pointer or reference must not
// be held across a call that may add or clear tracks.
SkeletonNode::Track* SkeletonNode::trackAt(int track, bool create) {
    if (track < 0 || track >= kMaxTracks) {
        if (create)
            ReportOnce::log("skeleton-track:" + std::to_string(track),
                            "SkeletonNode: track " + std::to_string(track) + " is out of range");
        return nullptr;
    }
    if (static_cast<size_t>(track) >= tracks_.size()) {
        if (!create) return nullptr;
        tracks_.resize(static_cast<size_t>(track) + 1);
    }
    return &tracks_[static_cast<size_t>(track)];
}

TrackEntry* SkeletonNode::setAnimation(int track, const std::string& name, bool loop) {
    // Both lookups come before any change, so an unknown name or a bad index leaves the track
    // playing what it had.
    const SkeletonAnimation* animation = animationFor(name);
    Track* slot = animation ? trackAt(track, true) : nullptr;
    if (!slot) return nullptr;
    // The entry keeps a bare pointer to the animation inside data_ and does not keep the skeleton
    // data alive by itself.
    Ptr<TrackEntry> entry(new TrackEntry(animation, track, loop, 0));
    entry->release();  // the Ptr holds the only reference
    entry->fresh_ = updating_;
    slot->queue.clear();
    // The replaced entry gets no completion call. If this runs inside its listener, notifyComplete
    // and advanceTrack still hold references to it, so it is not destroyed under them.
    slot->current = entry;
    return entry.get();
}

TrackEntry* SkeletonNode::addAnimation(int track, const std::string& name, bool loop, float delay) {
    const SkeletonAnimation* animation = animationFor(name);
    Track* slot = animation ? trackAt(track, true) : nullptr;
    if (!slot) return nullptr;
    Ptr<TrackEntry> entry(new TrackEntry(animation, track, loop, std::max(0.0f, delay)));
    entry->release();
    entry->fresh_ = updating_;
    // On an empty track the entry becomes current at once and its delay is counted down by
    // advanceTrack. Behind another entry the same delay is added to the switch time instead.
    if (!slot->current) {
        slot->current = entry;
    } else {
        slot->queue.push_back(entry);
        // Only the front of the queue has a switch time, stored in the current entry. Entries
        // further back are scheduled when the one before them becomes current, as their start
        // depends on its length.
        if (slot->queue.size() == 1) scheduleSwitch(*slot);
    }
    return entry.get();
}

void SkeletonNode::scheduleSwitch(Track& track) {
    if (!track.current || track.queue.empty()) return;
    TrackEntry& current = *track.current;
    // The result is in the current entry's own track time. A 2 second loop at time 3 with a queued
    // delay of 0.5 switches at 4 + 0.5 = 4.5, half a second into its next pass.
    current.switchTime_ = current.endAfter(current.trackTime_) + track.queue.front()->delay_;
}

TrackEntry* SkeletonNode::getCurrent(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<size_t>(track)].current.get();
}

std::string SkeletonNode::getCurrentAnimationName(int track) const {
    const TrackEntry* entry = getCurrent(track);
    return entry ? entry->getAnimationName() : std::string();
}

size_t SkeletonNode::getQueuedCount(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return 0;
    return tracks_[static_cast<size_t>(track)].queue.size();
}

void SkeletonNode::clearTrack(int track) {
    if (Track* slot = trackAt(track, false)) {
        slot->current.reset();
        slot->queue.clear();
    }
}

void SkeletonNode::clearTracks() {
    tracks_.clear();
}

void SkeletonNode::update(float dt) {
    const double step = static_cast<double>(dt) * timeScale_;
    // A time scale of 0 pauses everything here, including delays and completion calls.
    if (step <= 0) return;
    Ptr<SkeletonNode> keep(this);  // a listener may remove this node
    updating_ = true;
    // The size is read again on every pass because a listener may clear the tracks or add higher
    // ones. Entries made that way are marked fresh, so reaching their track in this same loop does
    // not advance them.
    for (size_t i = 0; i < tracks_.size(); ++i) advanceTrack(static_cast<int>(i), step);
    updating_ = false;
    // The marks are dropped only after every track has been advanced, queued entries included.
    // Otherwise an entry would stay frozen in the following frames.
    for (Track& track : tracks_) {
        if (track.current) track.current->fresh_ = false;
        for (Ptr<TrackEntry>& queued : track.queue) queued->fresh_ = false;
    }
}

// Plays `dt` seconds on one track, stopping at each end or switch on the way and carrying the rest
// of the time on. A long frame can thus complete several loops and run into the queued entries.
// The track is looked up by index again after listeners run, since they may resize or empty
// tracks_.
void SkeletonNode::advanceTrack(int index, double dt) {
    double remaining = dt;
    for (int events = 0; events < kMaxEventsPerFrame; ++events) {
        if (static_cast<size_t>(index) >= tracks_.size()) return;  // cleared by a listener
        // This reference keeps the entry alive while a listener or the switch below drops it from
        // the track.
        Ptr<TrackEntry> current = tracks_[static_cast<size_t>(index)].current;
        if (!current) return;
        TrackEntry& entry = *current;
        if (entry.fresh_) return;
        // An entry set on an empty track with a delay waits before it plays.
        if (entry.delay_ > 0) {
            if (remaining + kTimeEpsilon < entry.delay_) {
                entry.delay_ -= remaining;
                return;
            }
            remaining = std::max(0.0, remaining - entry.delay_);
            entry.delay_ = 0;
        }
        const bool hasNext = !tracks_[static_cast<size_t>(index)].queue.empty();
        const double end = entry.nextEndTime();
        double target = -1;
        if (end >= 0) target = end;
        // Picks whichever comes first, the end or the switch. When both fall together the end
        // stays the target, and the same pass reports the completion and then switches.
        if (hasNext && (target < 0 || entry.switchTime_ < target)) target = entry.switchTime_;
        if (target < 0 || entry.trackTime_ + remaining + kTimeEpsilon < target) {
            entry.trackTime_ += remaining;
            return;
        }
        // Takes off only the time needed to get to the target. From track time 1.75 with 0.5 left
        // and a target of 2, 0.25 remains for the next pass.
        remaining = std::max(0.0, remaining - std::max(0.0, target - entry.trackTime_));
        // Lands exactly on the target, which also removes the small rounding error the tolerance
        // let through. The max keeps track time from running backwards when the target already
        // lies behind.
        entry.trackTime_ = std::max(entry.trackTime_, target);

        // False when the target is only a switch, for example half a second after an end that was
        // already counted.
        if (end >= 0 && end <= target + kTimeEpsilon) {
            ++entry.completions_;
            notifyComplete(&entry);
            // A listener that set or cleared this track took over; the new entry starts next frame.
            if (static_cast<size_t>(index) >= tracks_.size() ||
                tracks_[static_cast<size_t>(index)].current.get() != &entry)
                return;
        }
        Track& track = tracks_[static_cast<size_t>(index)];
        // The queue is checked afresh because the listener may have filled or emptied it. An entry
        // a listener queues behind a one-shot that just ended becomes current here, but the next
        // pass returns at its fresh mark.
        if (!track.queue.empty() && track.current->switchTime_ <= entry.trackTime_ + kTimeEpsilon) {
            track.current = track.queue.front();
            track.queue.pop_front();
            track.current->delay_ = 0;  // the queued delay was waited out behind the previous entry
            // The new entry starts from 0 and the next pass gives it the time still left in this
            // frame, so chained animations do not lose time at the seam.
            track.current->trackTime_ = 0;
            scheduleSwitch(track);
        }
    }
}

// Runs inside update, whose reference keeps this node alive between the two calls. Each listener
// is copied before it is called, because it may install another listener and so destroy the
// function object that is running.
void SkeletonNode::notifyComplete(TrackEntry* entry) {
    Ptr<TrackEntry> keep(entry);
    if (entry->completeListener_) {
        TrackEntry::Listener listener = entry->completeListener_;
        listener(entry);
    }
    if (completeListener_) {
        TrackEntry::Listener listener = completeListener_;
        listener(entry);
    }
}

// ---- pose -----------------------------------------------------------------------------------

std::vector<AffineTransform> SkeletonNode::computeBoneTransforms() const {
    std::vector<AffineTransform> world;
    if (!data_) return world;
    std::vector<BonePose> pose;
    pose.reserve(data_->bones.size());
    for (const SkeletonBone& bone : data_->bones)
        pose.push_back({bone.x, bone.y, bone.rotation, bone.scaleX, bone.scaleY});

    // Tracks are applied from low to high. Each sampled value is combined with the setup pose, not
    // with the lower track's result, so a higher track replaces a channel it has keys for and
    // leaves the other channels alone.
    for (const Track& track : tracks_) {
        const TrackEntry* entry = track.current.get();
        if (!entry || entry->getDelay() > 0) continue;
        const float time = sampleTime(*entry);
        for (const BoneTimelines& timelines : entry->getAnimation()->bones) {
            if (timelines.bone < 0 || static_cast<size_t>(timelines.bone) >= pose.size()) continue;
            const SkeletonBone& setup = data_->bones[static_cast<size_t>(timelines.bone)];
            BonePose& bone = pose[static_cast<size_t>(timelines.bone)];
            float x = 0, y = 0;
            // Rotation and translation keys are offsets from the setup pose and scale keys are
            // factors. A setup rotation of 30 with a key of 15 gives 45; a scale key of 1 keeps
            // the setup scale.
            if (sampleKeys(timelines.rotate, time, true, x, y)) bone.rotation = setup.rotation + x;
            if (sampleKeys(timelines.translate, time, false, x, y)) {
                bone.x = setup.x + x;
                bone.y = setup.y + y;
            }
            if (sampleKeys(timelines.scale, time, false, x, y)) {
                bone.scaleX = setup.scaleX * x;
                bone.scaleY = setup.scaleY * y;
            }
        }
    }
    world.reserve(pose.size());
    for (size_t i = 0; i < pose.size(); ++i) {
        const int parent = data_->bones[i].parent;
        const AffineTransform local = boneLocal(pose[i]);
        // Depends on parents standing before their children in the bone list: the parent's
        // transform must already be in `world` when the child is reached.
        world.push_back(parent >= 0 ? world[static_cast<size_t>(parent)] * local : local);
    }
    return world;
}

AffineTransform SkeletonNode::getBoneTransform(const std::string& boneName) const {
    const int bone = data_ ? data_->findBone(boneName) : -1;
    if (bone < 0) return AffineTransform::identity();
    // Computes the whole pose again on every call. To query many bones in one frame, call
    // computeBoneTransforms once and index the result.
    return computeBoneTransforms()[static_cast<size_t>(bone)];
}

// Needs data_ to be set, which draw checks before calling. The result has one name per slot, in
// slot order, and an empty name means that nothing is shown.
std::vector<std::string> SkeletonNode::currentAttachments() const {
    std::vector<std::string> names;
    for (const SkeletonSlot& slot : data_->slots) names.push_back(slot.attachment);
    for (const Track& track : tracks_) {
        const TrackEntry* entry = track.current.get();
        if (!entry || entry->getDelay() > 0) continue;
        const float time = sampleTime(*entry);
        for (const auto& timeline : entry->getAnimation()->slotAttachments) {
            if (timeline.first < 0 || static_cast<size_t>(timeline.first) >= names.size()) continue;
            const AttachmentKeyframe* shown = nullptr;
            // The last key whose time has come wins, without blending. Before the first key
            // nothing is changed, so the slot keeps the name from a lower track or the setup pose.
            // A key with an empty name hides the slot.
            for (const AttachmentKeyframe& key : timeline.second)
                if (key.time <= time) shown = &key;
            if (shown) names[static_cast<size_t>(timeline.first)] = shown->name;
        }
    }
    return names;
}

void SkeletonNode::draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity,
                        const Color3B& color) {
    if (!data_ || data_->slots.empty()) return;
    const std::vector<AffineTransform> bones = computeBoneTransforms();
    const std::vector<std::string> attachments = currentAttachments();
    for (size_t i = 0; i < data_->slots.size(); ++i) {
        const SkeletonSlot& slot = data_->slots[i];
        if (attachments[i].empty() || slot.bone < 0 ||
            static_cast<size_t>(slot.bone) >= bones.size())
            continue;
        const RegionAttachment* attachment =
            data_->findAttachment(static_cast<int>(i), attachments[i]);
        if (!attachment || attachment->width <= 0 || attachment->height <= 0) continue;
        const AtlasRegion* region = data_->findRegion(attachment->path);
        if (!region || region->page < 0 || static_cast<size_t>(region->page) >= pages_.size())
            continue;
        Texture* texture = pages_[static_cast<size_t>(region->page)].get();
        if (!texture || region->original.width <= 0 || region->original.height <= 0) continue;

        // Read from right to left: the box is centred on the origin, scaled, rotated and placed
        // relative to the bone, then taken through the bone and the node. Its lower left corner is
        // the origin that the trim offset below is measured from.
        const AffineTransform box =
            transform * bones[static_cast<size_t>(slot.bone)] *
            AffineTransform::translation(attachment->x, attachment->y) *
            AffineTransform::rotationDegrees(-attachment->rotation) *
            AffineTransform::scaling(attachment->scaleX, attachment->scaleY) *
            AffineTransform::translation(-attachment->width / 2, -attachment->height / 2);
        // A trimmed region covers only part of the attachment's box.
        const float sx = attachment->width / region->original.width;
        // Converts untrimmed picture pixels to attachment units. With an attachment 50 high and an
        // original of 100 the factor is 0.5, so an offset of 10 becomes 5 and a region 80 high is
        // drawn 40 high.
        const float sy = attachment->height / region->original.height;
        // Integer product scaled back to 0..255: a slot value of 200 under a node value of 128
        // gives 25600 / 255 = 100. A value of 255 on either side leaves the other unchanged.
        const Color4B tint(static_cast<uint8_t>(slot.color.r * color.r / 255),
                           static_cast<uint8_t>(slot.color.g * color.g / 255),
                           static_cast<uint8_t>(slot.color.b * color.b / 255),
                           static_cast<uint8_t>(slot.color.a * opacity / 255));
        renderer.drawTexture(
            texture, region->rect, region->rotated,
            box * AffineTransform::translation(region->offset.x * sx, region->offset.y * sy),
            Size(region->rect.size.width * sx, region->rect.size.height * sy), tint);
    }
}

std::string SkeletonNode::describe() const {
    std::ostringstream out;
    out << "SkeletonNode '" << jsonFile_ << "'";
    for (size_t i = 0; i < tracks_.size(); ++i)
        if (tracks_[i].current) out << " [" << i << "]=" << tracks_[i].current->getAnimationName();
    out << " " << Node::describe();
    return out.str();
}

}  // namespace lge
