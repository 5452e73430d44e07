// Routing touches and keys to listeners in drawing order, with changes deferred while walking.
#include "engine/runtime/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace lge {

namespace {
uint64_t nextListenerOrder() {
    static uint64_t counter = 0;
    return ++counter;
}

// Drawing order of every visible node of the tree: a node is drawn after its children with
// negative z-order and before the others.
void indexDrawingOrder(Node* node, std::unordered_map<const Node*, int>& index, int& counter) {
    if (!node->isVisible()) return;
    const std::vector<Node*>& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        indexDrawingOrder(children[i], index, counter);
    index[node] = counter++;
    for (; i < children.size(); ++i) indexDrawingOrder(children[i], index, counter);
}

// Deletions caused by a handler (a button that removes its popup) wait for the end of the
// next frame, so no handler returns into a destroyed object.
class DeferDeletions {
  public:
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

void EventDispatcher::indexAdd(EventListener* listener) {
    if (listener->node_) byNode_[listener->node_].push_back(listener);
}

void EventDispatcher::indexRemove(EventListener* listener) {
    if (!listener->node_) return;
    auto it = byNode_.find(listener->node_);
    if (it == byNode_.end()) return;
    std::vector<EventListener*>& list = it->second;
    list.erase(std::remove(list.begin(), list.end(), listener), list.end());
    if (list.empty()) byNode_.erase(it);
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
    auto it = byNode_.find(target);
    if (it != byNode_.end())
        for (EventListener* listener : it->second) markRemoved(listener);
    if (recursive)
        for (Node* child : target->getChildren()) markRemovedForTarget(child, true);
}

void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive) {
    markRemovedForTarget(target, recursive);
    purgeRemoved();
}

void EventDispatcher::setPausedForTarget(Node* target, bool recursive, bool paused) {
    auto it = byNode_.find(target);
    if (it != byNode_.end())
        for (EventListener* listener : it->second) listener->paused_ = paused;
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
    purgeRemoved();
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
    for (EventListener* listener : order)
        if (isDeliverable(listener)) deliverable.push_back(listener);
    return deliverable;
}

const std::vector<EventListener*>& EventDispatcher::cachedOrder(EventListener::Kind kind,
                                                                Scene* scene) const {
    CachedOrder& cache = kind == EventListener::Kind::Keyboard ? keyOrder_ : touchOrder_;
    if (cache.valid && cache.scene == scene && cache.treeVersion == Node::treeOrderVersion() &&
        cache.listenersVersion == listenersVersion_)
        return cache.listeners;

    std::unordered_map<const Node*, int> drawIndex;
    int counter = 0;
    if (scene) indexDrawingOrder(scene, drawIndex, counter);

    std::vector<EventListener*> before, graph, after;
    for (EventListener* listener : listeners_) {
        if (!listener || listener->getKind() != kind || !listener->registered_ ||
            listener->removed_)
            continue;
        if (listener->node_) {
            if (drawIndex.count(listener->node_)) graph.push_back(listener);
        } else if (listener->fixedPriority_ < 0) {
            before.push_back(listener);
        } else {
            after.push_back(listener);
        }
    }
    auto byPriority = [](const EventListener* a, const EventListener* b) {
        if (a->fixedPriority_ != b->fixedPriority_) return a->fixedPriority_ < b->fixedPriority_;
        return a->order_ < b->order_;
    };
    std::stable_sort(before.begin(), before.end(), byPriority);
    std::stable_sort(after.begin(), after.end(), byPriority);
    // Topmost first; several listeners on one node: the latest added first.
    std::stable_sort(graph.begin(), graph.end(),
                     [&](const EventListener* a, const EventListener* b) {
                         const int ia = drawIndex.at(a->node_), ib = drawIndex.at(b->node_);
                         if (ia != ib) return ia > ib;
                         return a->order_ > b->order_;
                     });
    before.insert(before.end(), graph.begin(), graph.end());
    before.insert(before.end(), after.begin(), after.end());
    cache.valid = true;
    cache.scene = scene;
    cache.treeVersion = Node::treeOrderVersion();
    cache.listenersVersion = listenersVersion_;
    cache.listeners = std::move(before);
    return cache.listeners;
}

void EventDispatcher::dispatchTouch(TouchPhase phase, int touchId, const Vec2& location,
                                    Scene* scene) {
    DeferDeletions defer;
    Touch* touch = nullptr;
    if (phase == TouchPhase::Began) {
        activeTouches_[touchId] = std::make_unique<Touch>(touchId, location);
        touch = activeTouches_[touchId].get();
    } else {
        auto it = activeTouches_.find(touchId);
        if (it == activeTouches_.end()) return;
        touch = it->second.get();
        touch->moveTo(location);
    }
    if (!enabled_ && phase == TouchPhase::Began) {
        activeTouches_.erase(touchId);
        return;
    }

    std::vector<EventListener*> ordered =
        orderedListeners(EventListener::Kind::TouchOneByOne, scene);
    if (phase != TouchPhase::Began) {
        // A listener that claimed the touch hears its end even if its node was hidden since.
        for (EventListener* listener : listeners_) {
            if (!listener || listener->getKind() != EventListener::Kind::TouchOneByOne) continue;
            auto* touchListener = static_cast<EventListenerTouchOneByOne*>(listener);
            if (listener->registered_ && touchListener->claimedTouches_.count(touchId) &&
                std::find(ordered.begin(), ordered.end(), listener) == ordered.end()) {
                ordered.push_back(listener);
            }
        }
    }
    for (EventListener* listener : ordered) listener->retain();
    ++dispatching_;

    for (EventListener* listener : ordered) {
        auto* touchListener = static_cast<EventListenerTouchOneByOne*>(listener);
        if (!listener->registered_) continue;
        if (phase == TouchPhase::Began) {
            if (!enabled_ || !isDeliverable(listener)) continue;
            if (touchListener->onTouchBegan && touchListener->onTouchBegan(touch)) {
                touchListener->claimedTouches_.insert(touchId);
                if (touchListener->swallowTouches_) break;
            }
            continue;
        }
        if (!touchListener->claimedTouches_.count(touchId)) continue;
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
        if (touchListener->swallowTouches_) break;
    }

    --dispatching_;
    for (EventListener* listener : ordered) listener->release();
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) activeTouches_.erase(touchId);
    purgeRemoved();
}

void EventDispatcher::cancelAllTouches(Scene* scene) {
    std::vector<int> ids;
    for (const auto& entry : activeTouches_) ids.push_back(entry.first);
    for (int id : ids) {
        const Vec2 location = activeTouches_[id]->getLocation();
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
