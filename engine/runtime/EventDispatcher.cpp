// Routing touches and keys to listeners in drawing order, with changes deferred while walking.
#include "engine/runtime/EventDispatcher.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneHost.h"

namespace lge {

namespace {
// Grows with each registration, so a listener that is removed and added again counts as the
// latest.
uint64_t nextListenerOrder() {
    static uint64_t counter = 0;
    return ++counter;
}

// How far ahead a walk over listeners asks for their memory, and that memory: the flags
// sit in the first line of the object, the touch callbacks in the next.
constexpr size_t kPrefetchAhead = 8;
void prefetchListener(const EventListener* listener) {
    __builtin_prefetch(listener);
    __builtin_prefetch(reinterpret_cast<const char*>(listener) + 64);
}

// Deletions caused by a handler (a button that removes its popup) wait for the end of the
// next frame, so no handler returns into a destroyed object.
class DeferDeletions {
  public:
    // The old value is kept because a dispatch can also happen inside a frame, where the flag must
    // stay set afterwards.
    DeferDeletions() : previous_(ReleasePool::frameActive()) { ReleasePool::setFrameActive(true); }
    ~DeferDeletions() { ReleasePool::setFrameActive(previous_); }

  private:
    bool previous_;
};
}  // namespace

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* listener = new EventListenerTouchOneByOne();
    listener->autorelease();
    return listener;
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::createFor(TouchHandler* handler) {
    // The lambdas hold a bare pointer to the handler, so the listener must be removed before the
    // handler goes away.
    auto* listener = create();
    listener->onTouchBegan = [handler](Touch* touch) { return handler->onTouchBegan(touch); };
    listener->onTouchMoved = [handler](Touch* touch) { handler->onTouchMoved(touch); };
    listener->onTouchEnded = [handler](Touch* touch) { handler->onTouchEnded(touch); };
    listener->onTouchCancelled = [handler](Touch* touch) { handler->onTouchCancelled(touch); };
    return listener;
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* listener = new EventListenerKeyboard();
    listener->autorelease();
    return listener;
}

EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
}

void EventDispatcher::endTouch(int touchId) {
    auto it = activeTouches_.find(touchId);
    if (it == activeTouches_.end()) return;
    std::vector<EventListener*> claimants;
    claimants.swap(it->second.claimants);
    activeTouches_.erase(it);
    // A claimant skipped by a swallowing one must not keep the claim: the next touch with this
    // id would end on it without having begun there.
    for (EventListener* listener : claimants)
        static_cast<EventListenerTouchOneByOne*>(listener)->claimedTouches_.erase(touchId);
    for (EventListener* listener : claimants) listener->release();
}

std::vector<EventListener*>* EventDispatcher::listenersOf(const Node* node) {
    if (!node || !node->mayBeFiledIn(SceneHost::kListenerRegistry)) return nullptr;
    return byNode_.find(node);
}

const std::vector<EventListener*>* EventDispatcher::listenersOf(const Node* node) const {
    return const_cast<EventDispatcher*>(this)->listenersOf(node);
}

void EventDispatcher::indexAdd(EventListener* listener) {
    if (!listener->node_) return;
    listener->node_->markFiledIn(SceneHost::kListenerRegistry);
    byNode_[listener->node_].push_back(listener);
}

void EventDispatcher::indexRemove(EventListener* listener) {
    if (!listener->node_) return;
    // Looked up without the node's mark: the node may be gone (a purge waits for the end of a
    // dispatch) and its memory already hold another node.
    std::vector<EventListener*>* list = byNode_.find(listener->node_);
    if (!list) return;
    list->erase(std::remove(list->begin(), list->end(), listener), list->end());
    if (list->empty()) byNode_.erase(listener->node_);
}

void EventDispatcher::addListener(EventListener* listener, Node* node, int priority, bool paused) {
    // A listener removed during this dispatch is still in the list, waiting to be purged:
    // taking it back keeps its one entry and its one reference.
    const bool pending = listener->removed_ && listener->purgeQueued_;
    if (pending) indexRemove(listener);  // it may come back on another node
    listener->node_ = node;
    listener->fixedPriority_ = priority;
    listener->paused_ = paused;
    if (!pending) {
        listener->retain();
        listener->slot_ = listeners_.size();
        listeners_.push_back(listener);
    }
    indexAdd(listener);
    listener->registered_ = true;
    listener->removed_ = false;
    listener->order_ = nextListenerOrder();
    ++listenersVersion_;
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node || listener->registered_) return;
    addListener(listener, node, 0, !node->isRunning() || node->isPaused());
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (!listener || listener->registered_ || priority == 0) return;
    addListener(listener, nullptr, priority, false);
}

void EventDispatcher::markRemoved(EventListener* listener) {
    if (listener->removed_) return;
    listener->registered_ = false;
    listener->removed_ = true;
    ++listenersVersion_;  // the kept order must be made again
    if (!listener->purgeQueued_) {
        listener->purgeQueued_ = true;
        toPurge_.push_back(listener);
    }
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->registered_) return;
    markRemoved(listener);
    purgeRemoved();
}

void EventDispatcher::markRemovedForTarget(Node* target, bool recursive) {
    if (std::vector<EventListener*>* list = listenersOf(target))
        for (EventListener* listener : *list) markRemoved(listener);
    if (recursive)
        for (Node* child : target->getChildren()) markRemovedForTarget(child, true);
}

void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive) {
    markRemovedForTarget(target, recursive);
    purgeRemoved();
}

void EventDispatcher::setPausedForTarget(Node* target, bool recursive, bool paused) {
    if (std::vector<EventListener*>* list = listenersOf(target))
        for (EventListener* listener : *list) listener->paused_ = paused;
    if (recursive)
        for (Node* child : target->getChildren()) setPausedForTarget(child, true, paused);
}

void EventDispatcher::pauseEventListenersForTarget(Node* target, bool recursive) {
    setPausedForTarget(target, recursive, true);
}

void EventDispatcher::resumeEventListenersForTarget(Node* target, bool recursive) {
    setPausedForTarget(target, recursive, false);
}

void EventDispatcher::removeAllEventListeners() {
    for (EventListener* listener : listeners_)
        if (listener) markRemoved(listener);
    // No listener is left to hear the rest of a touch in progress.
    std::vector<EventListener*> toRelease;
    for (auto& entry : activeTouches_) {
        for (EventListener* listener : entry.second.claimants) {
            static_cast<EventListenerTouchOneByOne*>(listener)->claimedTouches_.erase(entry.first);
            toRelease.push_back(listener);
        }
        entry.second.claimants.clear();
    }
    purgeRemoved();
    for (EventListener* listener : toRelease) listener->release();
}

// Removed listeners leave holes in the list rather than being erased one by one: tearing down
// a scene removes them node by node, and erasing each would make that quadratic. The list is
// closed up once half of it is holes.
void EventDispatcher::purgeRemoved() {
    if (dispatching_ > 0 || toPurge_.empty()) return;
    std::vector<EventListener*> released;
    released.swap(toPurge_);
    size_t kept = 0;
    for (EventListener*& listener : released) {
        listener->purgeQueued_ = false;
        if (!listener->removed_) continue;  // taken back before the purge
        indexRemove(listener);
        listeners_[listener->slot_] = nullptr;
        ++holes_;
        listener->node_ = nullptr;
        released[kept++] = listener;
    }
    released.resize(kept);
    if (holes_ * 2 > listeners_.size()) {
        listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), nullptr),
                         listeners_.end());
        for (size_t i = 0; i < listeners_.size(); ++i) listeners_[i]->slot_ = i;
        holes_ = 0;
    }
    // Last: letting a listener go may let its node go, which removes that node's listeners.
    for (EventListener* listener : released) listener->release();
}

bool EventDispatcher::isDeliverable(const EventListener* listener) const {
    return listener->registered_ && !listener->removed_ && listener->enabled_ && !listener->paused_;
}

std::vector<EventListener*> EventDispatcher::orderedListeners(EventListener::Kind kind,
                                                              Scene* scene) const {
    const std::vector<EventListener*>& order = cachedOrder(kind, scene);
    std::vector<EventListener*> deliverable;
    deliverable.reserve(order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        if (i + kPrefetchAhead < order.size()) __builtin_prefetch(order[i + kPrefetchAhead]);
        if (isDeliverable(order[i])) deliverable.push_back(order[i]);
    }
    return deliverable;
}

const std::vector<EventListener*>& EventDispatcher::cachedOrder(EventListener::Kind kind,
                                                                Scene* scene) const {
    CachedOrder& cache = kind == EventListener::Kind::Keyboard ? keyOrder_ : touchOrder_;
    if (cache.valid && cache.scene == scene && cache.treeVersion == Node::treeOrderVersion() &&
        cache.listenersVersion == listenersVersion_)
        return cache.listeners;

    std::vector<EventListener*> before, graph, after;
    for (EventListener* listener : listeners_) {
        if (!listener || listener->node_ || listener->getKind() != kind || !listener->registered_ ||
            listener->removed_)
            continue;
        (listener->fixedPriority_ < 0 ? before : after).push_back(listener);
    }
    auto byPriority = [](const EventListener* a, const EventListener* b) {
        if (a->fixedPriority_ != b->fixedPriority_) return a->fixedPriority_ < b->fixedPriority_;
        return a->order_ < b->order_;
    };
    std::stable_sort(before.begin(), before.end(), byPriority);
    std::stable_sort(after.begin(), after.end(), byPriority);
    if (scene && !byNode_.empty()) collectTopmostFirst(scene, kind, graph);
    before.insert(before.end(), graph.begin(), graph.end());
    before.insert(before.end(), after.begin(), after.end());
    cache.valid = true;
    cache.scene = scene;
    cache.treeVersion = Node::treeOrderVersion();
    cache.listenersVersion = listenersVersion_;
    cache.listeners = std::move(before);
    for (size_t i = 0; i < cache.listeners.size(); ++i) cache.listeners[i]->orderIndex_ = i;
    return cache.listeners;
}

// The reverse of the drawing order: a node is drawn after its children with negative z-order
// and before the others, so the others come first (last drawn first), then the node, then the
// children below it. Hidden subtrees take no touches.
void EventDispatcher::collectTopmostFirst(Node* node, EventListener::Kind kind,
                                          std::vector<EventListener*>& out) const {
    if (!node->isVisible()) return;
    const std::vector<Node*>& children = node->getChildren();
    size_t below = 0;
    while (below < children.size() && children[below]->getLocalZOrder() < 0) ++below;
    // Nodes live wherever they were made: ask for the memory of the children a few places
    // ahead while this one is walked.
    const auto walk = [&](size_t i) {
        if (i >= kPrefetchAhead) __builtin_prefetch(children[i - kPrefetchAhead]);
        collectTopmostFirst(children[i], kind, out);
    };
    for (size_t i = children.size(); i > below; --i) walk(i - 1);
    if (const std::vector<EventListener*>* own = listenersOf(node)) {
        // Several listeners on one node: the latest added first.
        const size_t first = out.size();
        for (EventListener* listener : *own)
            if (listener->getKind() == kind && listener->registered_ && !listener->removed_)
                out.push_back(listener);
        std::sort(
            out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
            [](const EventListener* a, const EventListener* b) { return a->order_ > b->order_; });
    }
    for (size_t i = below; i > 0; --i) walk(i - 1);
}

std::vector<EventListener*> EventDispatcher::claimantsInOrder(int touchId, Scene* scene) const {
    auto it = activeTouches_.find(touchId);
    if (it == activeTouches_.end()) return {};
    const std::vector<EventListener*>& order =
        cachedOrder(EventListener::Kind::TouchOneByOne, scene);
    // Those that can hear events come in the order of the scene; then, so that each still
    // hears the end of what it claimed, those hidden or paused since, in the order they
    // were registered.
    std::vector<EventListener*> inOrder, others;
    for (EventListener* listener : it->second.claimants) {
        auto* touchListener = static_cast<EventListenerTouchOneByOne*>(listener);
        if (!listener->registered_ || !touchListener->claimedTouches_.count(touchId)) continue;
        const bool ordered =
            listener->orderIndex_ < order.size() && order[listener->orderIndex_] == listener;
        (ordered && isDeliverable(listener) ? inOrder : others).push_back(listener);
    }
    std::sort(inOrder.begin(), inOrder.end(), [](const EventListener* a, const EventListener* b) {
        return a->orderIndex_ < b->orderIndex_;
    });
    std::sort(others.begin(), others.end(),
              [](const EventListener* a, const EventListener* b) { return a->slot_ < b->slot_; });
    inOrder.insert(inOrder.end(), others.begin(), others.end());
    return inOrder;
}

void EventDispatcher::dispatchTouch(TouchPhase phase, int touchId, const Vec2& location,
                                    Scene* scene) {
    DeferDeletions defer;
    Touch* touch = nullptr;
    if (phase == TouchPhase::Began) {
        ActiveTouch& active = activeTouches_[touchId];
        active.touch = std::make_unique<Touch>(touchId, location);
        touch = active.touch.get();
    } else {
        auto it = activeTouches_.find(touchId);
        if (it == activeTouches_.end()) return;
        touch = it->second.touch.get();
        touch->moveTo(location);
    }
    if (!enabled_ && phase == TouchPhase::Began) {
        endTouch(touchId);
        return;
    }

    // "Began" asks everyone who can hear it now; the other phases only those who claimed it.
    // Nothing here needs a reference of its own: every listener in the list is registered,
    // and the purge that would let one go waits for the end of the dispatch.
    const std::vector<EventListener*> ordered =
        phase == TouchPhase::Began ? orderedListeners(EventListener::Kind::TouchOneByOne, scene)
                                   : claimantsInOrder(touchId, scene);
    ++dispatching_;
    for (size_t i = 0; i < ordered.size(); ++i) {
        // Listeners live wherever they were allocated: ask for the memory of those a few
        // places ahead while this one is asked.
        if (i + kPrefetchAhead < ordered.size()) prefetchListener(ordered[i + kPrefetchAhead]);
        EventListener* listener = ordered[i];
        auto* touchListener = static_cast<EventListenerTouchOneByOne*>(listener);
        if (!listener->registered_) continue;
        if (phase == TouchPhase::Began) {
            if (!enabled_ || !isDeliverable(listener)) continue;
            if (!touchListener->onTouchBegan) continue;
            listener->retain();  // its own handler may drop the last outside reference
            const bool claimed = touchListener->onTouchBegan(touch);
            if (claimed && touchListener->claimedTouches_.insert(touchId).second) {
                auto active = activeTouches_.find(touchId);
                if (active != activeTouches_.end()) {
                    listener->retain();
                    active->second.claimants.push_back(listener);
                }
            }
            const bool swallows = touchListener->swallowTouches_;
            listener->release();
            if (claimed && swallows) break;
            continue;
        }
        if (!touchListener->claimedTouches_.count(touchId)) continue;
        listener->retain();
        if (phase == TouchPhase::Moved) {
            if (touchListener->onTouchMoved) touchListener->onTouchMoved(touch);
        } else {
            touchListener->claimedTouches_.erase(touchId);
            if (phase == TouchPhase::Ended && touchListener->onTouchEnded) {
                touchListener->onTouchEnded(touch);
            } else if (phase == TouchPhase::Cancelled && touchListener->onTouchCancelled) {
                touchListener->onTouchCancelled(touch);
            }
        }
        const bool swallows = touchListener->swallowTouches_;
        listener->release();
        if (swallows) break;
    }
    --dispatching_;
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) endTouch(touchId);
    purgeRemoved();
}

void EventDispatcher::cancelAllTouches(Scene* scene) {
    std::vector<int> ids;
    for (const auto& entry : activeTouches_) ids.push_back(entry.first);
    for (int id : ids) {
        auto it = activeTouches_.find(id);
        if (it == activeTouches_.end()) continue;  // a handler ended it meanwhile
        const Vec2 location = it->second.touch->getLocation();
        dispatchTouch(TouchPhase::Cancelled, id, location, scene);
    }
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed, Scene* scene) {
    forEachKeyboardListener(scene, [&](EventListenerKeyboard& keyboard) {
        if (pressed && keyboard.onKeyPressed) keyboard.onKeyPressed(key);
        if (!pressed && keyboard.onKeyReleased) keyboard.onKeyReleased(key);
    });
}

void EventDispatcher::dispatchText(const std::string& text, Scene* scene) {
    if (text.empty()) return;
    forEachKeyboardListener(scene, [&](EventListenerKeyboard& keyboard) {
        if (keyboard.onTextInput) keyboard.onTextInput(text);
    });
}

void EventDispatcher::forEachKeyboardListener(
    Scene* scene, const std::function<void(EventListenerKeyboard&)>& deliver) {
    if (!enabled_) return;
    DeferDeletions defer;
    std::vector<EventListener*> ordered = orderedListeners(EventListener::Kind::Keyboard, scene);
    for (EventListener* listener : ordered) listener->retain();
    ++dispatching_;
    for (EventListener* listener : ordered) {
        if (!isDeliverable(listener)) continue;
        deliver(*static_cast<EventListenerKeyboard*>(listener));
    }
    --dispatching_;
    for (EventListener* listener : ordered) listener->release();
    purgeRemoved();
}

size_t EventDispatcher::listenerCount() const {
    return static_cast<size_t>(
        std::count_if(listeners_.begin(), listeners_.end(),
                      [](const EventListener* l) { return l && !l->removed_; }));
}

}  // namespace lge
