// Running every node's actions, with changes made during the walk deferred to its end.
#include "engine/runtime/ActionManager.h"

#include <algorithm>

#include "engine/runtime/Action.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneHost.h"

namespace lge {

// Advances the running actions of nodes once per frame, grouped in one Element per target that
// holds a reference to the node and to its actions. Removal first empties a slot, so indexes in
// use stay valid; settle closes the holes at once outside update, and compact does so after it. An
// element left without actions is marked dead, leaves byTarget_ and gives up its node. That
// release may destroy the node and lead back into this class, so it comes after the bookkeeping.
ActionManager::~ActionManager() {
    removeAllActions();
}

ActionManager::Element* ActionManager::find(const Node* target) const {
    // addAction marks a node before filing it, so an unmarked node needs no map lookup. Nothing
    // here clears the mark, so a marked node may still have no element.
    if (!target || !target->mayBeFiledIn(SceneHost::kActionRegistry)) return nullptr;
    Element* const* element = byTarget_.find(target);
    return element ? *element : nullptr;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    // An element emptied during the walk stays filed until compact, so an action added meanwhile
    // reuses it and keeps it alive.
    Element* element = find(target);
    if (!element) {
        auto fresh = std::make_unique<Element>();
        fresh->target = target;
        fresh->paused = paused;
        target->retain();
        element = fresh.get();
        target->markFiledIn(SceneHost::kActionRegistry);
        byTarget_[target] = element;
        // byTarget_ and update hold plain Element pointers; they survive growth of this vector
        // because it moves the unique_ptrs, not the elements.
        elements_.push_back(std::move(fresh));
    }
    action->retain();
    element->actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeActionAt(Element& element, size_t index) {
    Action* action = element.actions[index];
    if (!action) return;
    // Emptied before stop and release, so code that comes back here through them finds no action
    // and cannot release it a second time.
    element.actions[index] = nullptr;
    if (updating_) removedWhileUpdating_ = true;
    action->stop();
    action->release();
}

bool ActionManager::removeFrom(Element& element, Action* action) {
    for (size_t i = 0; i < element.actions.size(); ++i) {
        if (element.actions[i] == action) {
            removeActionAt(element, i);
            // During the walk the holes must stay, since erasing would shift the indexes update is
            // using.
            if (!updating_) settle(element);
            return true;
        }
    }
    return false;
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    // Usually found through its target; an action started elsewhere is looked for everywhere.
    if (Element* element = find(action->getTarget()); element && removeFrom(*element, action))
        return;
    // removeFrom may sweep elements_ through settle, so the loop has to end as soon as it
    // succeeds.
    for (auto& element : elements_)
        if (removeFrom(*element, action)) return;
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* element = find(target);
    if (!element) return;
    for (size_t i = 0; i < element->actions.size(); ++i) removeActionAt(*element, i);
    if (!updating_) settle(*element);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* element = find(target);
    if (!element) return;
    for (size_t i = 0; i < element->actions.size(); ++i) {
        if (element->actions[i] && element->actions[i]->getTag() == tag) {
            removeActionAt(*element, i);
            break;
        }
    }
    if (!updating_) settle(*element);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Element* element = find(target);
    if (!element) return nullptr;
    for (Action* action : element->actions)
        if (action && action->getTag() == tag) return action;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Element* element = find(target);
    if (!element) return 0;
    return static_cast<size_t>(std::count_if(element->actions.begin(), element->actions.end(),
                                             [](Action* a) { return a != nullptr; }));
}

void ActionManager::pauseTarget(Node* target) {
    if (Element* element = find(target)) element->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* element = find(target)) element->paused = false;
}

void ActionManager::update(double dt) {
    updating_ = true;
    // Counted before the walk, so targets added by callbacks wait for the next frame.
    const size_t elementCount = elements_.size();
    for (size_t e = 0; e < elementCount; ++e) {
        Element* element = elements_[e].get();
        // Checked on entering the element: an action that pauses its own target does not hold back
        // the ones after it in this frame.
        if (element->paused || element->dead) continue;
        // Actions started during this frame begin with the next one.
        const size_t actionCount = element->actions.size();
        for (size_t i = 0; i < actionCount; ++i) {
            Action* action = element->actions[i];
            if (!action) continue;
            // The step may release the action, so the slot is compared first and isDone is called
            // on it just when the slot still holds it.
            action->step(dt);
            // The step may have removed the action (a call-back that stops all actions).
            if (element->actions[i] == action && action->isDone()) removeActionAt(*element, i);
        }
    }
    updating_ = false;
    if (removedWhileUpdating_) {
        removedWhileUpdating_ = false;
        compact();
    }
}

void ActionManager::settle(Element& element) {
    auto& actions = element.actions;
    actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
    if (!actions.empty() || element.dead) return;
    element.dead = true;
    byTarget_.erase(element.target);
    // Copied out because the sweep below may destroy the element that the reference points to.
    Node* target = element.target;
    element.target = nullptr;
    ++deadElements_;
    // Sweeps once more than half the slots are dead: with 4 slots, 2 dead ones wait and the third
    // triggers it.
    if (deadElements_ * 2 > elements_.size()) sweepDeadElements();
    target->release();  // last: the node may go, and its children stop their actions
}

void ActionManager::sweepDeadElements() {
    elements_.erase(
        std::remove_if(elements_.begin(), elements_.end(),
                       [](const std::unique_ptr<Element>& element) { return element->dead; }),
        elements_.end());
    deadElements_ = 0;
}

void ActionManager::compact() {
    // The nodes are released after elements_ is in order again, since a node destroyed in the loop
    // could call back and change the vector being walked.
    std::vector<Node*> released;
    for (auto& element : elements_) {
        auto& actions = element->actions;
        actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
        if (actions.empty() && !element->dead) {
            element->dead = true;
            byTarget_.erase(element->target);
            released.push_back(element->target);
            element->target = nullptr;
        }
    }
    sweepDeadElements();
    for (Node* target : released) target->release();
}

void ActionManager::removeAllActions() {
    for (auto& element : elements_)
        for (size_t i = 0; i < element->actions.size(); ++i) removeActionAt(*element, i);
    // Called from inside the walk, this leaves the holes for update to close.
    if (!updating_) compact();
}

}  // namespace lge
