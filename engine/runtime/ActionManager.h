// ActionManager: runs the actions of every node, frame by frame.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/PointerMap.h"

namespace lge {

class Action;
class Node;

// Runs the actions of every node. An action retains its target while it runs; stopping an
// action leaves the target's properties where they are.
class ActionManager {
  public:
    // Starts with no actions. Not copyable: it holds references to its targets.
    ActionManager() = default;
    // Stops every action and releases the targets.
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts `action` on `target` now; it first advances in the next `update` (or, added during
    // one, in the frame after). `paused` applies only to a target that has no actions yet.
    void addAction(Action* action, Node* target, bool paused);
    // Stops `action` and lets it go, wherever it runs; also safe from inside its own step.
    void removeAction(Action* action);
    // Stops every action of `target`.
    void removeAllActionsFromTarget(Node* target);
    // Stops the first action of `target` with this tag.
    void removeActionByTag(int tag, Node* target);
    // The first running action of `target` with this tag, or null.
    Action* getActionByTag(int tag, const Node* target) const;
    // How many actions of `target` are running (stopped ones no longer count).
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    // Holds every action of `target` where it is until resumed.
    void pauseTarget(Node* target);
    // Lets the actions of `target` advance again.
    void resumeTarget(Node* target);

    // Advances every action of targets not paused by `dt` seconds and stops those that finish;
    // removals made meanwhile take effect at the end of the walk.
    void update(double dt);
    // Stops every action of every target.
    void removeAllActions();

  private:
    struct Element {
        Node* target = nullptr;
        std::vector<Action*> actions;  // null where an action was removed mid-frame
        bool paused = false;
        bool dead = false;
    };

    Element* find(const Node* target) const;
    void removeActionAt(Element& element, size_t index);
    // Removes `action` if `element` holds it; false when it does not.
    bool removeFrom(Element& element, Action* action);
    // Outside the frame's walk: drops the removed actions of one element and, once it has
    // none, lets its target go. Its slot stays until enough slots are dead to sweep them all
    // at once, so stopping the actions of n nodes one by one costs O(n), not O(n^2).
    void settle(Element& element);
    void sweepDeadElements();
    void compact();

    std::vector<std::unique_ptr<Element>> elements_;
    PointerMap<Element*> byTarget_;
    size_t deadElements_ = 0;  // dead slots still in elements_
    bool updating_ = false;
    bool removedWhileUpdating_ = false;  // the walk left holes to close
};

}  // namespace lge
