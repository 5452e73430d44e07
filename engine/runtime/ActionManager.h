#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

namespace lge {

class Action;
class Node;

// Runs the actions of every node. An action retains its target while it runs; stopping an
// action leaves the target's properties where they are.
class ActionManager {
  public:
    ActionManager() = default;
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(double dt);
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
    void compact();

    std::vector<std::unique_ptr<Element>> elements_;
    std::unordered_map<const Node*, Element*> byTarget_;
    bool updating_ = false;
};

}  // namespace lge
