// Skeletons: animation tracks, ends, queues and posing.
#include "engine/ui/SkeletonNode.h"

#include <cmath>

#include "UiTestSupport.h"

using namespace lge;
using uitest::RecordingRenderer;

namespace {

// hero.json: "start" 0.5 s (30 frames), "idle" 0.25 s (15 frames), "end" 1.25 s (its latest
// key is a draw-order key).
class SkeletonNodeTest : public uitest::UiTest {
  protected:
    // Adds a skeleton to the scene and logs each completion as "track:animation@frame", for
    // example "0:start@30". The entry is logged before onComplete runs, so a hook that queues more
    // work cannot disturb the order of the log. Calling an empty std::function throws, hence the
    // test before the call.
    SkeletonNode* makeHero() {
        SkeletonNode* node =
            SkeletonNode::createWithJsonFile("spine/hero.json", "spine/hero.atlas");
        node->setCompleteListener([this, node](TrackEntry* entry) {
            completions.push_back(std::to_string(entry->getTrackIndex()) + ":" +
                                  entry->getAnimationName() + "@" + std::to_string(frameNumber));
            if (onComplete) onComplete(node, entry);
        });
        scene->addChild(node);
        return node;
    }
    // Steps frame by frame and raises the number before the frame runs, so a completion in the
    // first frame is logged as @1. Use this and not the fixture's frames() where completions are
    // checked, as the logged numbers come from here.
    void run(int count) {
        for (int i = 0; i < count; ++i) {
            ++frameNumber;
            frame();
        }
    }

    int frameNumber = 0;
    std::vector<std::string> completions;
    // Optional extra reaction to a completion. It stays empty unless a test sets it.
    std::function<void(SkeletonNode*, TrackEntry*)> onComplete;
};

TEST_F(SkeletonNodeTest, DurationsComeFromTheLatestKeyOfAnyTimeline) {
    SkeletonNode* hero = makeHero();
    ASSERT_TRUE(hero->isLoaded());
    EXPECT_FLOAT_EQ(hero->findAnimation("start")->duration, 0.5f);
    EXPECT_FLOAT_EQ(hero->findAnimation("idle")->duration, 0.25f);
    EXPECT_FLOAT_EQ(hero->findAnimation("end")->duration, 1.25f);
    EXPECT_EQ(hero->findAnimation("missing"), nullptr);
    // A bone with an unknown parent and a slot on an unknown bone are left out.
    EXPECT_EQ(hero->getSkeletonData()->bones.size(), 3u);
    EXPECT_EQ(hero->getSkeletonData()->slots.size(), 1u);
}

TEST_F(SkeletonNodeTest, TrackQueueingAndCompletionsHappenInTheRightFrame) {
    struct Case {
        const char* name;
        std::function<void(SkeletonNode*)> setUp;
        int frames;
        std::vector<std::string> completions;
        // The name expected once all frames have run. An entry that does not loop stays current
        // after its end, so "start" is still expected 60 frames after it finished.
        std::string currentOnTrack0;
    };
    const std::vector<Case> cases = {
        {"a non-looping entry ends once",
         [](SkeletonNode* n) { n->setAnimation(0, "start", false); },
         90,
         {"0:start@30"},
         "start"},
        {"a looping entry ends every loop",
         [](SkeletonNode* n) { n->setAnimation(0, "idle", true); },
         50,
         {"0:idle@15", "0:idle@30", "0:idle@45"},
         "idle"},
        {"a queued entry starts at the end of the current one",
         [](SkeletonNode* n) {
             // "start" ends in frame 30 and "idle" takes over there, so its 15-frame loops end in
             // frames 45 and 60.
             n->setAnimation(0, "start", false);
             n->addAnimation(0, "idle", true);
         },
         60,
         {"0:start@30", "0:idle@45", "0:idle@60"},
         "idle"},
        {"the delay counts from the end",
         [](SkeletonNode* n) {
             // 30 frames of "start", 15 frames of delay and 15 frames of "idle" put the second
             // completion in frame 60. On an empty track the same delay counts from the call: 30 +
             // 15 = 45 in the next case.
             n->setAnimation(0, "start", false);
             n->addAnimation(0, "idle", false, 0.25f);
         },
         90,
         {"0:start@30", "0:idle@60"},
         "idle"},
        {"on an empty track a queued entry starts at once, after its delay",
         [](SkeletonNode* n) { n->addAnimation(0, "idle", false, 0.5f); },
         90,
         {"0:idle@45"},
         "idle"},
        {"set replaces what plays and drops the queue",
         [](SkeletonNode* n) {
             // The last call discards both earlier requests, so neither "start" nor "idle" may
             // complete. Only "end" does, after 1.25 s or 75 frames.
             n->setAnimation(0, "start", false);
             n->addAnimation(0, "idle", true);
             n->setAnimation(0, "end", false);
         },
         90,
         {"0:end@75"},
         "end"},
        {"time scale speeds the track up",
         [](SkeletonNode* n) {
             // At double speed the 0.5 s of "start" pass in 0.25 s, which is 15 frames.
             n->setTimeScale(2);
             n->setAnimation(0, "start", false);
         },
         20,
         {"0:start@15"},
         "start"},
    };
    for (const Case& c : cases) {
        // The log and the frame number belong to the fixture, so both are reset for each case to
        // make its frames count from 1.
        completions.clear();
        frameNumber = 0;
        SkeletonNode* hero = makeHero();
        c.setUp(hero);
        run(c.frames);
        EXPECT_EQ(completions, c.completions) << c.name;
        EXPECT_EQ(hero->getCurrentAnimationName(0), c.currentOnTrack0) << c.name;
        // A skeleton left in the scene would go on playing, and a looping one would add its
        // completions to the next case's log.
        hero->removeFromParent();
    }
}

TEST_F(SkeletonNodeTest, QueueingBehindALoopWaitsForTheLoopInProgress) {
    SkeletonNode* hero = makeHero();
    hero->setAnimation(0, "idle", true);
    run(20);  // a third of the way into the second loop
    // The loop in progress runs from frame 15 to 30. "start" waits for its end and then needs 30
    // frames, so it completes in frame 60, and "idle" does not complete again.
    hero->addAnimation(0, "start", false);
    run(70);
    EXPECT_EQ(completions, (std::vector<std::string>{"0:idle@15", "0:idle@30", "0:start@60"}));
}

TEST_F(SkeletonNodeTest, TheTitleFlowQueuesIdleOnAnotherTrackFromTheListener) {
    SkeletonNode* hero = makeHero();
    // Runs for every completion on any track, so the idle entries on track 1 also queue their own
    // successors. The first one finds track 1 empty and starts at once.
    onComplete = [](SkeletonNode* node, TrackEntry*) { node->addAnimation(1, "idle", true, 0); };
    hero->setAnimation(0, "start", false);
    run(30);
    EXPECT_EQ(hero->getCurrentAnimationName(1), "idle");
    // The idle loop ends every 15 frames; each end queues one more idle behind it, so the
    // queue never grows past one.
    run(45);
    // "start" ends in frame 30 and each idle entry lasts 15 frames, giving 45, 60 and 75.
    EXPECT_EQ(completions,
              (std::vector<std::string>{"0:start@30", "1:idle@45", "1:idle@60", "1:idle@75"}));
    EXPECT_LE(hero->getQueuedCount(1), 1u);
    hero->addAnimation(2, "end", false);
    // "end" was added after frame 75 and lasts 75 frames, so it finishes in frame 150, the same
    // frame as an idle loop: 30 + 8 x 15 = 150.
    run(75);
    // Tracks are advanced in order: in frame 150 the idle loop ends first, then "end".
    ASSERT_GE(completions.size(), 2u);
    // The size is unsigned, so subtracting 2 from a shorter list would wrap round to a huge index.
    // The assertion before this line stops the test first.
    EXPECT_EQ(completions[completions.size() - 2], "1:idle@150");
    EXPECT_EQ(completions.back(), "2:end@150");
}

TEST_F(SkeletonNodeTest, PerEntryListenersFireBeforeTheSkeletonsOwn) {
    SkeletonNode* hero = makeHero();
    TrackEntry* entry = hero->setAnimation(0, "idle", true);
    // Asserted, not just expected, because setAnimation can return null and the entry is used
    // right below.
    ASSERT_NE(entry, nullptr);
    int entryEnds = 0;
    // The entry's count is raised first, so at its first end it is 1 while the skeleton's own
    // listener has logged 0 completions, and at the second end 2 against 1. If the order were
    // reversed the numbers would be equal.
    entry->setCompleteListener([&](TrackEntry*) {
        ++entryEnds;
        EXPECT_EQ(completions.size(), static_cast<size_t>(entryEnds - 1));
    });
    run(30);
    EXPECT_EQ(entryEnds, 2);
    EXPECT_EQ(entry->getCompletionCount(), 2);
}

TEST_F(SkeletonNodeTest, SamplesTheTimelinesOverTheSetupPose) {
    SkeletonNode* hero = makeHero();
    // Setup pose: body at (10, 20); the arm 30 along it, turned 90 degrees anticlockwise.
    EXPECT_EQ(hero->getBoneTransform("body").apply(Vec2()), Vec2(10, 20));
    // The two animations play on separate tracks at the same time: "start" moves the body and
    // "idle" turns the arm, so the pose checked below needs both applied.
    hero->setAnimation(0, "start", false);
    hero->setAnimation(1, "idle", false);
    run(15);  // start half way (x + 50), idle at 0.25 s: arm + 90
    // The setup x of 10 plus 50. Keys add to the setup pose; if they replaced it, x would be 50.
    EXPECT_NEAR(hero->getBoneTransform("body").apply(Vec2()).x, 60, 1e-3);
    const AffineTransform arm = hero->getBoneTransform("arm");
    // The arm hangs 30 along the body, so it follows the body's move: 60 + 30 = 90.
    EXPECT_NEAR(arm.apply(Vec2()).x, 90, 1e-3);
    // The arm's setup turn of 90 plus the animated 90 makes 180 degrees, so a point 1 along the
    // arm lands at x 89 with its y unchanged.
    EXPECT_NEAR(arm.apply(Vec2(1, 0)).x, 89, 1e-3);  // 180 degrees: pointing back
    EXPECT_NEAR(arm.apply(Vec2(1, 0)).y, 20, 1e-3);
    run(30);  // both held at their last keys
    // The full move is 100 from the setup x of 10. After 45 frames "start" is past its 30, and the
    // bone has neither jumped back nor moved on.
    EXPECT_NEAR(hero->getBoneTransform("body").apply(Vec2()).x, 110, 1e-3);
}

TEST_F(SkeletonNodeTest, DrawsRegionAttachmentsAtTheirBones) {
    SkeletonNode* hero = makeHero();
    hero->setPosition(100, 100);
    RecordingRenderer renderer;
    drawInto(renderer);
    const auto draws = renderer.ofKind("texture");
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].rect, Rect(0, 0, 64, 64));
    EXPECT_EQ(draws[0].size, Size(64, 64));
    // The body bone is at (100 + 10, 100 + 20) = (110, 120). The picture's lower left corner lies
    // half of 64 further left and down, at (78, 88).
    EXPECT_EQ(draws[0].transform.apply(Vec2()), Vec2(78, 88));  // centred on the body bone
}

TEST_F(SkeletonNodeTest, AMissingSkeletonIsEmptyAndIgnoresRequests) {
    // A failed load still returns a node that can be added to the scene, so callers tell the
    // difference by isLoaded(). Requests to it return null.
    SkeletonNode* node = SkeletonNode::createWithJsonFile("spine/none.json", "spine/none.atlas");
    scene->addChild(node);
    EXPECT_FALSE(node->isLoaded());
    EXPECT_EQ(node->setAnimation(0, "start", false), nullptr);
    EXPECT_EQ(node->addAnimation(1, "idle", true), nullptr);
    EXPECT_EQ(node->getCurrent(0), nullptr);
    EXPECT_EQ(logCount("cannot read spine/none.json"), 1u);
    // Two animation requests were made above, yet the message is expected once.
    EXPECT_EQ(logCount("not loaded"), 1u);
    RecordingRenderer renderer;
    drawInto(renderer);
    EXPECT_TRUE(renderer.calls.empty());

    SkeletonNode* hero = makeHero();
    EXPECT_EQ(hero->setAnimation(0, "no-such-animation", false), nullptr);
    // Valid tracks run from 0 to kMaxTracks - 1. These two calls try the first index past each end
    // with an animation that exists, so the index alone is the reason for the null.
    EXPECT_EQ(hero->setAnimation(SkeletonNode::kMaxTracks, "idle", false), nullptr);
    EXPECT_EQ(hero->setAnimation(-1, "idle", false), nullptr);
    EXPECT_EQ(logCount("no animation no-such-animation"), 1u);
}

TEST(SkeletonParse, MalformedFilesAreRejectedOrSkippedWithoutCrashing) {
    struct Case {
        std::string json;
        bool accepted;
        // The bones and animations expected to be left after parsing; for rejected text both are
        // 0.
        size_t bones;
        size_t animations;
    };
    // Leaves the outer object open on purpose. The cases that use it append their "animations"
    // part and the closing brace.
    const std::string oneSlot =
        "{\"bones\": [{\"name\": \"a\"}], \"slots\": [{\"name\": \"s\", \"bone\": \"a\"}], ";
    // Text is refused when it is not a complete JSON object; the 5000 open brackets also try very
    // deep nesting. Inside a valid object, a section of the wrong type counts as empty and a bad
    // entry is dropped alone. Of the four bones in the mixed case, the number and the one named 7
    // go, while "a" stays in spite of its unusable x, which leaves 2.
    const std::vector<Case> cases = {
        {"", false, 0, 0},
        {"[]", false, 0, 0},
        {"{\"bones\": [", false, 0, 0},
        {std::string(5000, '['), false, 0, 0},
        {"{\"bones\": 5, \"slots\": {}, \"skins\": 3, \"animations\": []}", true, 0, 0},
        {"{\"bones\": [1, {\"name\": 7}, {\"name\": \"a\", \"x\": \"far\"}, {\"name\": \"b\", "
         "\"parent\": \"a\"}]}",
         true, 2, 0},
        {"{\"bones\": [{\"name\": \"a\"}], \"animations\": {\"x\": {\"bones\": {\"a\": "
         "{\"rotate\": [{\"time\": \"late\"}, 4]}}}}}",
         true, 1, 1},
        // An animation, or a slot entry inside one, that is not an object is skipped alone.
        {"{\"animations\": {\"idle\": 1}}", true, 0, 0},
        {"{\"animations\": {\"idle\": \"loop\", \"end\": [], \"start\": {}}}", true, 0, 1},
        {oneSlot + "\"animations\": {\"x\": {\"slots\": {\"s\": 1}}}}", true, 1, 1},
        {oneSlot + "\"animations\": {\"x\": {\"slots\": {\"s\": [\"attachment\"]}}}}", true, 1, 1},
    };
    for (const Case& c : cases) {
        SkeletonData data;
        std::string error;
        // The text is cut to 60 characters in messages, as one case is 5000 long.
        EXPECT_EQ(data.parseSkeletonJson(c.json, 1.0f, error), c.accepted) << c.json.substr(0, 60);
        EXPECT_EQ(data.bones.size(), c.bones) << c.json.substr(0, 60);
        EXPECT_EQ(data.animations.size(), c.animations) << c.json.substr(0, 60);
        // A key time that is not a number, such as "late", must not turn the duration into NaN or
        // infinity.
        for (const auto& animation : data.animations)
            EXPECT_TRUE(std::isfinite(animation.second.duration));
    }
}

TEST(SkeletonParse, ReadsBothAtlasLayouts) {
    // The older layout has one line each for position, size, original size and offset, and gives
    // the rotation as true.
    const std::string older =
        "sheet.png\nsize: 128,64\nformat: RGBA8888\nlogo\n  rotate: true\n  xy: 2, 4\n  size: 30, "
        "10\n"
        "  orig: 32, 12\n  offset: 1, 1\n  index: -1\n";
    // The newer layout packs position and size into "bounds", and offset and original size into
    // "offsets", in that order. The rotation is given in degrees. The values match the older text,
    // so one set of checks serves both.
    const std::string newer =
        "sheet.png\n\tsize: 128, 64\n\tfilter: Linear, Linear\nlogo\n\tbounds: 2, 4, 30, 10\n"
        "\toffsets: 1, 1, 32, 12\n\trotate: 90\n";
    for (const std::string& text : {older, newer}) {
        SkeletonData data;
        std::string error;
        ASSERT_TRUE(data.parseAtlas(text, "spine/", error)) << error;
        ASSERT_EQ(data.atlasPages.size(), 1u);
        // The directory passed to parseAtlas is put in front of the page's file name.
        EXPECT_EQ(data.atlasPages[0].file, "spine/sheet.png");
        EXPECT_EQ(data.atlasPages[0].size, Size(128, 64));
        const AtlasRegion* logo = data.findRegion("logo");
        ASSERT_NE(logo, nullptr);
        // Width and height stay as written in the file, 30 x 10, although the region is rotated.
        // Code that draws it has to allow for the turn itself.
        EXPECT_EQ(logo->rect, Rect(2, 4, 30, 10));
        EXPECT_TRUE(logo->rotated);
        EXPECT_EQ(logo->original, Size(32, 12));
        EXPECT_EQ(logo->offset, Vec2(1, 1));
    }
    SkeletonData empty;
    std::string error;
    // A size entry with no page name before it is refused.
    EXPECT_FALSE(empty.parseAtlas("size: 1,2\n\n", "", error));
}

}  // namespace
