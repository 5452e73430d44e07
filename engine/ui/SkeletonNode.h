// SkeletonNode and TrackEntry: a Spine-format skeleton that plays animations on tracks.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/platform/Texture.h"
#include "engine/scene/Node.h"
#include "engine/ui/SkeletonData.h"

namespace lge {

class SkeletonNode;

// One animation set or queued on a track.
class TrackEntry : public Ref {
  public:
    using Listener = std::function<void(TrackEntry*)>;

    const SkeletonAnimation* getAnimation() const { return animation_; }
    const std::string& getAnimationName() const { return animation_->name; }
    float getDuration() const { return animation_->duration; }
    int getTrackIndex() const { return track_; }
    bool isLoop() const { return loop_; }
    // Time played since the entry started (past its end for a finished entry).
    float getTrackTime() const { return static_cast<float>(trackTime_); }
    float getDelay() const { return static_cast<float>(delay_); }
    // Number of times the entry reached its end (once per loop when looping).
    int getCompletionCount() const { return completions_; }
    // Called at every end of this entry, before the skeleton's own listener.
    void setCompleteListener(Listener listener) { completeListener_ = std::move(listener); }

  private:
    friend class SkeletonNode;
    TrackEntry(const SkeletonAnimation* animation, int track, bool loop, double delay)
        : animation_(animation), track_(track), loop_(loop), delay_(delay) {}
    // Track time of the next end, or a negative value when the entry will not end again.
    double nextEndTime() const;
    // Track time at which the end after `time` falls.
    double endAfter(double time) const;

    const SkeletonAnimation* animation_;
    int track_;
    bool loop_;
    // Queued: time after the previous entry's end before this one starts. Set on an empty
    // track: time before it starts playing.
    double delay_;
    double trackTime_ = 0;
    int completions_ = 0;
    // Track time at which the queued entry behind this one takes over.
    double switchTime_ = 0;
    // Made by a listener during this frame's update: it starts playing with the next frame.
    bool fresh_ = false;
    Listener completeListener_;
};

// A Spine-format skeleton ("x.json" with "x.atlas"). Animations play on numbered tracks: a
// "set" replaces what plays on a track now, an "add" queues behind the current entry and starts
// at its end (the end of the loop in progress for a looping entry) plus the delay, or at once
// on an empty track. A looping entry ends each loop; the listeners hear every end. Higher
// tracks are applied over lower ones. The node advances itself every frame while running.
class SkeletonNode : public Node {
  public:
    static constexpr int kMaxTracks = 16;

    // A missing or broken file is logged once; the node is then empty and every animation
    // request is a no-op (also logged once).
    static SkeletonNode* createWithJsonFile(const std::string& jsonFile,
                                            const std::string& atlasFile, float scale = 1.0f);

    bool isLoaded() const { return data_ != nullptr; }
    const SkeletonData* getSkeletonData() const { return data_.get(); }
    const SkeletonAnimation* findAnimation(const std::string& name) const;

    TrackEntry* setAnimation(int track, const std::string& name, bool loop);
    TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay = 0);
    TrackEntry* getCurrent(int track = 0) const;
    // Empty when nothing plays on the track.
    std::string getCurrentAnimationName(int track = 0) const;
    size_t getQueuedCount(int track = 0) const;
    void clearTrack(int track = 0);
    void clearTracks();

    // Called at every end of every entry, after the entry's own listener.
    void setCompleteListener(TrackEntry::Listener listener) {
        completeListener_ = std::move(listener);
    }
    void setTimeScale(float scale) { timeScale_ = scale > 0 ? scale : 0; }
    float getTimeScale() const { return timeScale_; }

    // Bone transforms of the pose shown now, in node space.
    std::vector<AffineTransform> computeBoneTransforms() const;
    AffineTransform getBoneTransform(const std::string& boneName) const;

    void update(float dt) override;
    void onEnter() override;
    void draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity,
              const Color3B& color) override;
    std::string describe() const override;

  protected:
    SkeletonNode() { setAnchorPoint({0.5f, 0.5f}); }

  private:
    struct Track {
        Ptr<TrackEntry> current;
        std::deque<Ptr<TrackEntry>> queue;
    };

    const SkeletonAnimation* animationFor(const std::string& name) const;
    Track* trackAt(int track, bool create);
    void scheduleSwitch(Track& track);
    void advanceTrack(int index, double dt);
    void notifyComplete(TrackEntry* entry);
    std::vector<std::string> currentAttachments() const;

    std::string jsonFile_;
    std::shared_ptr<const SkeletonData> data_;
    std::vector<Ptr<Texture>> pages_;
    std::vector<Track> tracks_;
    TrackEntry::Listener completeListener_;
    float timeScale_ = 1.0f;
    bool updating_ = false;
};

}  // namespace lge
