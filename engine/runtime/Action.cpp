// The actions: instant ones, timed ones, sequences, repeats and their leftover time.
#include "engine/runtime/Action.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace lge {

namespace {
// Changes nodes over time and hands the frame time an action did not use back to whoever stepped
// it. An owner calls startWithTarget, then step with the frame's dt until isDone is true, then
// stop. Timed kinds turn elapsed time into a fraction for update; instant kinds call execute once.
// Composites drive their children through these same calls and hold a reference to them from
// creation to destruction. Factories return autoreleased objects, so whoever keeps an action must
// retain it. A callback may stop the running tree in mid-step, so composites keep themselves alive
// and treat a null target_ as having been stopped.
template <typename T>
T* autoreleased(T* object) {
    object->autorelease();
    return object;
}

// Works in float so that a falling channel does not wrap, and rounds instead of cutting off: 255
// to 0 at t 0.5 gives 127.5 and so 128. Callers pass t below 1 and use the end value itself from 1
// on.
uint8_t lerpByte(uint8_t from, uint8_t to, float t) {
    return static_cast<uint8_t>(std::lround(from + (static_cast<float>(to) - from) * t));
}

// Most leftover-passing loops are bounded by time; a zero-length body would not be.
constexpr int kMaxRepeatsPerFrame = 10000;
}  // namespace

// ---- base ---------------------------------------------------------------------------------

void Action::startWithTarget(Node* target) {
    target_ = target;
    // Clearing done_ is what lets a finished action run again; Repeat and RepeatForever restart
    // their child this way.
    done_ = false;
}

void Action::stop() {
    // The pointer is not counted, so nothing is released here. Sequence, Spawn and the repeats
    // read a null target_ after a child's step as a sign that they were stopped from inside it.
    target_ = nullptr;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
}

double ActionInterval::step(double dt) {
    if (done_) return dt;
    const double remaining = duration_ - elapsed_;
    // Without the tolerance, ten steps of 0.1 would miss the end of a one-second action, because
    // their double sum falls just short of 1, and it would need an eleventh frame.
    if (dt + kTimeEpsilon >= remaining) {
        elapsed_ = duration_;
        update(1.0f);
        done_ = true;
        // When the tolerance ended the action slightly early, dt - remaining is a tiny negative
        // number; the leftover must not be below zero.
        return std::max(0.0, dt - remaining);
    }
    elapsed_ += dt;
    update(static_cast<float>(elapsed_ / duration_));
    return 0;
}

double ActionInstant::step(double dt) {
    if (!done_) {
        // Marked done before execute, so a callback that leads back into step does not run the
        // action twice.
        done_ = true;
        execute();
    }
    return dt;
}

// ---- instant actions ------------------------------------------------------------------------

DelayTime* DelayTime::create(float duration) {
    return autoreleased(new DelayTime(duration));
}

CallFunc* CallFunc::create(std::function<void()> function) {
    CallFunc* action = autoreleased(new CallFunc());
    action->function_ = std::move(function);
    return action;
}

void CallFunc::execute() {
    if (function_) {
        // The function may stop this very action (and so release it); keep it alive.
        Ptr<CallFunc> keep(this);
        std::function<void()> function = function_;
        function();
    }
}

Show* Show::create() {
    return autoreleased(new Show());
}
void Show::execute() {
    if (target_) target_->setVisible(true);
}

Hide* Hide::create() {
    return autoreleased(new Hide());
}
void Hide::execute() {
    if (target_) target_->setVisible(false);
}

Place* Place::create(const Vec2& position) {
    Place* action = autoreleased(new Place());
    action->position_ = position;
    return action;
}
void Place::execute() {
    if (target_) target_->setPosition(position_);
}

RemoveSelf* RemoveSelf::create() {
    return autoreleased(new RemoveSelf());
}
void RemoveSelf::execute() {
    // If the cleanup stops this node's actions, target_ is null by the time the call returns, and
    // the enclosing composite has to notice that.
    if (target_) target_->removeFromParentAndCleanup(true);
}

// ---- interval actions -----------------------------------------------------------------------

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return autoreleased(new MoveTo(duration, position));
}
void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at start, not in create, so a MoveTo inside a Sequence sets off from where the previous
    // action left the node.
    start_ = target->getPosition();
}
void MoveTo::update(float t) {
    if (!target_) return;
    // Uses end_ itself at the end, because start_ + (end_ - start_) can miss it by a rounding
    // error.
    target_->setPosition(t >= 1.0f ? end_ : start_ + (end_ - start_) * t);
}

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return autoreleased(new MoveBy(duration, delta));
}
void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}
void MoveBy::update(float t) {
    // Computed from start_ instead of added to the current position, so rounding does not build up
    // over frames; a position set by something else meanwhile is overwritten. A restart reads
    // start_ again, so a MoveBy of 10 repeated three times from 0 ends at 30.
    if (target_) target_->setPosition(start_ + delta_ * t);
}

ScaleTo* ScaleTo::create(float duration, float scale) {
    return autoreleased(new ScaleTo(duration, scale, scale));
}
ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return autoreleased(new ScaleTo(duration, scaleX, scaleY));
}
void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}
void ScaleTo::update(float t) {
    if (!target_) return;
    if (t >= 1.0f) {
        target_->setScale(endX_, endY_);
    } else {
        target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
    }
}

ScaleBy* ScaleBy::create(float duration, float scale) {
    return autoreleased(new ScaleBy(duration, scale, scale));
}
ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    return autoreleased(new ScaleBy(duration, scaleX, scaleY));
}
void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Must follow ScaleTo::startWithTarget, which reads startX_ and startY_. The end is worked out
    // again at each start: scale 2 with factor 1.5 ends at 3, and a second run ends at 4.5.
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}

RotateTo* RotateTo::create(float duration, float degrees) {
    return autoreleased(new RotateTo(duration, degrees));
}
void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}
void RotateTo::update(float t) {
    // Blends the plain numbers without looking for the shorter way round: 350 to 10 passes 180 at
    // the halfway point.
    if (target_) target_->setRotation(t >= 1.0f ? end_ : start_ + (end_ - start_) * t);
}

RotateBy* RotateBy::create(float duration, float degrees) {
    return autoreleased(new RotateBy(duration, degrees));
}
void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}
void RotateBy::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return autoreleased(new FadeTo(duration, opacity));
}
void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}
void FadeTo::update(float t) {
    if (target_) target_->setOpacity(t >= 1.0f ? end_ : lerpByte(start_, end_, t));
}

FadeIn* FadeIn::create(float duration) {
    // The fade begins at the node's current opacity, not at 0: a node at 128 goes from 128 to 255.
    return autoreleased(new FadeIn(duration, uint8_t{255}));
}
FadeOut* FadeOut::create(float duration) {
    return autoreleased(new FadeOut(duration, uint8_t{0}));
}

TintTo* TintTo::create(float duration, const Color3B& color) {
    return autoreleased(new TintTo(duration, color));
}
void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}
void TintTo::update(float t) {
    if (!target_) return;
    if (t >= 1.0f) {
        target_->setColor(end_);
    } else {
        target_->setColor({lerpByte(start_.r, end_.r, t), lerpByte(start_.g, end_.g, t),
                           lerpByte(start_.b, end_.b, t)});
    }
}

// ---- composites -----------------------------------------------------------------------------

Sequence* Sequence::create(std::initializer_list<Action*> actions) {
    return create(std::vector<Action*>(actions));
}

Sequence* Sequence::create(const std::vector<Action*>& actions) {
    Sequence* sequence = autoreleased(new Sequence());
    for (Action* action : actions) {
        // Null entries are left out. A sequence that ends up empty finishes on its first step and
        // returns all of dt.
        if (!action) continue;
        action->retain();
        sequence->actions_.push_back(action);
    }
    return sequence;
}

Sequence::~Sequence() {
    for (Action* action : actions_) action->release();
}

// No child is started here. step starts a child when its turn comes, so that it reads the node as
// its predecessor left it.
void Sequence::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

double Sequence::step(double dt) {
    Ptr<Sequence> keep(this);  // a call-back inside may stop the sequence
    double left = dt;
    // Spends dt across as many children as it covers: with children of 0.5 and 1.0 seconds and dt
    // 0.7, the first returns 0.2 and the second starts and advances by 0.2 in the same frame.
    while (!done_ && current_ < actions_.size()) {
        Action* action = actions_[current_];
        if (!currentStarted_) {
            if (!target_) return 0;
            action->startWithTarget(target_);
            currentStarted_ = true;
        }
        left = action->step(left);
        // A child that is still running has used up all the time it was given.
        if (!action->isDone()) return 0;
        action->stop();
        ++current_;
        currentStarted_ = false;
        if (!target_) return 0;  // stopped from inside a call-back
    }
    done_ = true;
    return left;
}

// Stops just the child in progress: step has already stopped the finished ones, and the later ones
// have not started.
void Sequence::stop() {
    if (currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
    currentStarted_ = false;
    Action::stop();
}

double Sequence::getDuration() const {
    double total = 0;
    for (Action* action : actions_) total += action->getDuration();
    return total;
}

Spawn* Spawn::create(std::initializer_list<Action*> actions) {
    Spawn* spawn = autoreleased(new Spawn());
    for (Action* action : actions) {
        if (!action) continue;
        action->retain();
        spawn->actions_.push_back(action);
    }
    return spawn;
}

Spawn::~Spawn() {
    for (Action* action : actions_) action->release();
}

// All children start together and read the same state of the node, before any of them has changed
// it.
void Spawn::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    for (Action* action : actions_) action->startWithTarget(target);
}

double Spawn::step(double dt) {
    Ptr<Spawn> keep(this);
    double left = dt;
    bool allDone = true;
    for (Action* action : actions_) {
        if (!target_) return 0;
        if (!action->isDone()) {
            // Every child gets the full dt, and the smallest leftover belongs to the one that
            // ended last: children of 0.5 and 0.2 seconds with dt 0.6 leave 0.1 and 0.4, so 0.1 is
            // passed on.
            left = std::min(left, action->step(dt));
            if (action->isDone()) action->stop();
        }
        allDone = allDone && action->isDone();
    }
    if (!allDone) return 0;
    done_ = true;
    return left;
}

void Spawn::stop() {
    // Finished children were already stopped by step.
    for (Action* action : actions_)
        if (!action->isDone()) action->stop();
    Action::stop();
}

double Spawn::getDuration() const {
    double longest = 0;
    for (Action* action : actions_) longest = std::max(longest, action->getDuration());
    return longest;
}

Repeat* Repeat::create(Action* action, unsigned int times) {
    Repeat* repeat = autoreleased(new Repeat());
    repeat->inner_ = action;
    // The action must not be null, as it is used here without a check.
    action->retain();
    repeat->times_ = times;
    return repeat;
}

Repeat::~Repeat() {
    if (inner_) inner_->release();
}

void Repeat::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    completed_ = 0;
    // With zero repeats the child is not started, and step returns the whole dt.
    if (times_ == 0) {
        done_ = true;
        return;
    }
    inner_->startWithTarget(target);
}

double Repeat::step(double dt) {
    Ptr<Repeat> keep(this);
    double left = dt;
    // Several rounds may fit into one frame: a body of 0.2 seconds with dt 0.5 completes two
    // rounds and gives 0.1 to the third. times_ bounds the loop even when the body takes no time.
    while (!done_) {
        left = inner_->step(left);
        if (!inner_->isDone()) return 0;
        inner_->stop();
        // completed_ is counted before the target is checked, and a target lost during the round
        // ends the repeat instead of restarting the child on null.
        if (++completed_ >= times_ || !target_) {
            done_ = true;
            break;
        }
        inner_->startWithTarget(target_);
    }
    return left;
}

void Repeat::stop() {
    if (!inner_->isDone()) inner_->stop();
    Action::stop();
}

double Repeat::getDuration() const {
    return inner_->getDuration() * times_;
}

RepeatForever* RepeatForever::create(Action* action) {
    RepeatForever* repeat = autoreleased(new RepeatForever());
    repeat->inner_ = action;
    action->retain();
    return repeat;
}

RepeatForever::~RepeatForever() {
    if (inner_) inner_->release();
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

double RepeatForever::step(double dt) {
    Ptr<RepeatForever> keep(this);
    double left = dt;
    // Carries leftover time from round to round: a body of 0.3 seconds with dt 1 leaves 0.7, 0.4
    // and then 0.1 for the fourth round. Time still left when the cap is reached is dropped.
    for (int i = 0; i < kMaxRepeatsPerFrame && target_; ++i) {
        left = inner_->step(left);
        if (!inner_->isDone()) return 0;
        inner_->stop();
        if (!target_) return 0;
        // Restarted before the exits below, so the child is ready when the next frame steps it.
        // This is also why stop can stop the child without asking whether it is done.
        inner_->startWithTarget(target_);
        // A body without duration runs once per frame, never in a tight loop.
        if (inner_->getDuration() <= 0 || left <= 0) return 0;
    }
    return 0;
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

EaseAction::EaseAction(ActionInterval* inner, Curve curve)
    : ActionInterval(inner->getDuration()), inner_(inner), curve_(curve) {
    inner_->retain();
}

EaseAction* EaseAction::create(ActionInterval* inner, Curve curve) {
    return autoreleased(new EaseAction(inner, curve));
}

EaseAction::~EaseAction() {
    inner_->release();
}

void EaseAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The child is driven through update alone, not step, so its own elapsed_ and done_ stay as
    // this start leaves them; the wrapper keeps the time.
    inner_->startWithTarget(target);
}

// Bends the linear fraction before passing it on: at t 0.5, QuadIn gives 0.25 and QuadOut gives
// 0.75.
void EaseAction::update(float t) {
    constexpr float kPi = 3.14159265358979323846f;
    float eased = t;
    switch (curve_) {
        case Curve::SineIn:
            eased = 1.0f - std::cos(t * kPi / 2);
            break;
        case Curve::SineOut:
            eased = std::sin(t * kPi / 2);
            break;
        case Curve::SineInOut:
            eased = -0.5f * (std::cos(kPi * t) - 1.0f);
            break;
        case Curve::QuadIn:
            eased = t * t;
            break;
        case Curve::QuadOut:
            eased = -t * (t - 2.0f);
            break;
        case Curve::BackOut: {
            constexpr float overshoot = 1.70158f;
            const float u = t - 1.0f;
            // Passes 1 before settling: at t 0.5, u is -0.5 and the result is about 1.088, so a
            // wrapped MoveBy goes beyond its delta and comes back.
            eased = u * u * ((overshoot + 1.0f) * u + overshoot) + 1.0f;
            break;
        }
    }
    // Float sine and cosine need not land exactly on 1, and children such as MoveTo set their
    // exact end value when t reaches 1.
    if (t >= 1.0f) eased = 1.0f;
    inner_->update(eased);
}

void EaseAction::stop() {
    inner_->stop();
    ActionInterval::stop();
}

}  // namespace lge
