// Action and its kinds: changes of a node over time that pass on the time they did not use.
#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace lge {

class Node;

// A change of a node over time. Actions advance by the frame's time and hand back what they
// did not use, so the step after a finished one in a sequence starts in the same frame.
class Action : public Ref {
  public:
    static constexpr int kInvalidTag = -1;
    // Summed frame steps are not exact; an action whose end lies within this of the elapsed
    // time ends in that frame.
    static constexpr double kTimeEpsilon = 1e-6;

    // ActionManager::addAction calls this once, before the first step, with a node that is not
    // null.
    virtual void startWithTarget(Node* target);
    // Advances by dt and returns the time left over after the action finished (0 while it
    // runs).
    virtual double step(double dt) = 0;
    // Called on early removal as well as after a normal finish, so it is no sign that the end
    // state was reached. The manager has cleared its slot for the action by then but still holds
    // its reference.
    virtual void stop();
    virtual bool isDone() const { return done_; }
    // RepeatForever inherits this 0 too, so a duration of 0 does not prove that an action ends at
    // once.
    virtual double getDuration() const { return 0; }

    Node* getTarget() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

  protected:
    // A plain pointer retains nothing by itself; ActionManager holds a reference to the node while
    // it has actions for it.
    Node* target_ = nullptr;
    bool done_ = false;
    // Lookups compare tags for plain equality, so asking for kInvalidTag finds the first action
    // that was never tagged.
    int tag_ = kInvalidTag;
};

// An action with a duration: `update(t)` is called with t running from 0 to exactly 1.
class ActionInterval : public Action {
  public:
    void startWithTarget(Node* target) override;
    double step(double dt) override;
    double getDuration() const override { return duration_; }
    double getElapsed() const { return elapsed_; }
    virtual void update(float t) = 0;

  protected:
    // A negative duration becomes 0, so -0.5 and 0 give the same action.
    explicit ActionInterval(double duration) : duration_(duration < 0 ? 0 : duration) {}
    double duration_;
    double elapsed_ = 0;
};

// Runs once, in the frame it is reached, and passes all of that frame's time on.
class ActionInstant : public Action {
  public:
    double step(double dt) override;
    virtual void execute() = 0;
};

// The update is empty: the wait comes wholly from the time kept by ActionInterval.
class DelayTime : public ActionInterval {
  public:
    static DelayTime* create(float duration);
    void update(float) override {}

  private:
    using ActionInterval::ActionInterval;
};

class CallFunc : public ActionInstant {
  public:
    static CallFunc* create(std::function<void()> function);
    void execute() override;

  private:
    // Holding the function keeps its captures, but a captured raw pointer is not retained by that,
    // so the object behind it must live until the call.
    std::function<void()> function_;
};

class Show : public ActionInstant {
  public:
    static Show* create();
    void execute() override;
};

class Hide : public ActionInstant {
  public:
    static Hide* create();
    void execute() override;
};

class Place : public ActionInstant {
  public:
    static Place* create(const Vec2& position);
    void execute() override;

  private:
    Vec2 position_;
};

class RemoveSelf : public ActionInstant {
  public:
    static RemoveSelf* create();
    void execute() override;
};

class MoveTo : public ActionInterval {
  public:
    static MoveTo* create(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    MoveTo(double duration, const Vec2& end) : ActionInterval(duration), end_(end) {}
    Vec2 start_;
    Vec2 end_;
};

class MoveBy : public ActionInterval {
  public:
    static MoveBy* create(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    MoveBy(double duration, const Vec2& delta) : ActionInterval(duration), delta_(delta) {}
    Vec2 start_;
    Vec2 delta_;
};

class ScaleTo : public ActionInterval {
  public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    ScaleTo(double duration, float sx, float sy) : ActionInterval(duration), endX_(sx), endY_(sy) {}
    float startX_ = 1, startY_ = 1;
    float endX_, endY_;
};

class ScaleBy : public ScaleTo {
  public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;

  private:
    ScaleBy(double duration, float sx, float sy)
        : ScaleTo(duration, sx, sy), factorX_(sx), factorY_(sy) {}
    // The constructor hands the same numbers to ScaleTo as end values and keeps them here as
    // factors. The end can so be worked out anew at a start without losing them: 1.5 on a node at
    // scale 2 means an end of 3.
    float factorX_, factorY_;
};

class RotateTo : public ActionInterval {
  public:
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    // The angle is stored as given, not folded into one turn: 720 stays 720.
    RotateTo(double duration, float degrees) : ActionInterval(duration), end_(degrees) {}
    float start_ = 0;
    float end_;
};

class RotateBy : public ActionInterval {
  public:
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    RotateBy(double duration, float degrees) : ActionInterval(duration), delta_(degrees) {}
    float start_ = 0;
    float delta_;
};

class FadeTo : public ActionInterval {
  public:
    // Opacity is an 8-bit value, so a larger number wraps on conversion: 256 arrives as 0 and 300
    // as 44.
    static FadeTo* create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    FadeTo(double duration, uint8_t opacity) : ActionInterval(duration), end_(opacity) {}
    uint8_t start_ = 255;
    uint8_t end_;
};

class FadeIn : public FadeTo {
  public:
    static FadeIn* create(float duration);

  private:
    using FadeTo::FadeTo;
};

class FadeOut : public FadeTo {
  public:
    static FadeOut* create(float duration);

  private:
    using FadeTo::FadeTo;
};

class TintTo : public ActionInterval {
  public:
    static TintTo* create(float duration, const Color3B& color);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    TintTo(double duration, const Color3B& color) : ActionInterval(duration), end_(color) {}
    Color3B start_;
    Color3B end_;
};

// Runs its actions one after another, passing leftover time from each to the next.
class Sequence : public Action {
  public:
    static Sequence* create(std::initializer_list<Action*> actions);
    static Sequence* create(const std::vector<Action*>& actions);
    ~Sequence() override;
    void startWithTarget(Node* target) override;
    // If a step of 0.10 s reaches an action that needs only 0.04 s more, the next action receives
    // the remaining 0.06 s in the same call.
    double step(double dt) override;
    void stop() override;
    double getDuration() const override;

  private:
    std::vector<Action*> actions_;
    size_t current_ = 0;
    // Kept apart from current_, so an action can be next in line without having been started.
    bool currentStarted_ = false;
};

// Runs its actions together; done when the longest is.
class Spawn : public Action {
  public:
    static Spawn* create(std::initializer_list<Action*> actions);
    ~Spawn() override;
    void startWithTarget(Node* target) override;
    double step(double dt) override;
    void stop() override;
    // Since the longest action decides the end, children of 0.3 s and 0.5 s make a spawn of 0.5 s.
    double getDuration() const override;

  private:
    std::vector<Action*> actions_;
};

// There is one inner action and no way to clone it in this interface, so the rounds reuse the same
// object and it must be able to start again.
class Repeat : public Action {
  public:
    static Repeat* create(Action* action, unsigned int times);
    ~Repeat() override;
    void startWithTarget(Node* target) override;
    double step(double dt) override;
    void stop() override;
    double getDuration() const override;

  private:
    Action* inner_ = nullptr;
    // Unsigned, so a count of -1 would arrive as 4294967295 where int has 32 bits.
    unsigned int times_ = 1;
    unsigned int completed_ = 0;
};

class RepeatForever : public Action {
  public:
    static RepeatForever* create(Action* action);
    ~RepeatForever() override;
    void startWithTarget(Node* target) override;
    double step(double dt) override;
    void stop() override;
    // The manager drops an action when this turns true, so this one runs until someone removes it.
    bool isDone() const override { return false; }

  private:
    Action* inner_ = nullptr;
};

// Easing wrappers around an interval action.
class EaseAction : public ActionInterval {
  public:
    enum class Curve { SineIn, SineOut, SineInOut, BackOut, QuadIn, QuadOut };
    // Takes an ActionInterval and not just any Action, because easing reshapes the t given to
    // update, which instants do not have.
    static EaseAction* create(ActionInterval* inner, Curve curve);
    ~EaseAction() override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

  private:
    EaseAction(ActionInterval* inner, Curve curve);
    ActionInterval* inner_;
    Curve curve_;
};

}  // namespace lge
