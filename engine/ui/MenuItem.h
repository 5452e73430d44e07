// MenuItem and its kinds: what a Menu can pick and activate.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"

namespace lge {

class Label;

// Something a `Menu` can pick and activate. Its anchor is the centre; the menu hit-tests the
// item's own rectangle (0,0)-(content size).
class MenuItem : public Node {
  public:
    using Callback = std::function<void(Ref* sender)>;

    static MenuItem* create(Callback callback = nullptr);

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    // Runs the callback when enabled.
    virtual void activate();
    // The finger is on the item / has left it.
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // The item's rectangle in world coordinates.
    Rect rect() const { return getWorldBoundingBox(); }
    // Whether `worldPoint` lies on the item.
    bool containsWorldPoint(const Vec2& worldPoint) const;
    std::string describe() const override;

  protected:
    MenuItem() { setAnchorPoint({0.5f, 0.5f}); }

  private:
    Callback callback_;
    bool selected_ = false;
    bool enabled_ = true;
};

// A label (any node) as an item: it grows while the finger is on it and takes the disabled
// colour while disabled.
class MenuItemLabel : public MenuItem {
  public:
    static constexpr float kSelectedZoom = 1.2f;

    static MenuItemLabel* create(Node* label, Callback callback = nullptr);
    void setLabel(Node* label);
    Node* getLabel() const { return label_; }
    void setDisabledColor(const Color3B& color) { disabledColor_ = color; }
    const Color3B& getDisabledColor() const { return disabledColor_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

  protected:
    MenuItemLabel() = default;

  private:
    Node* label_ = nullptr;  // a child
    Color3B labelColor_;
    Color3B disabledColor_{126, 126, 126};
    float restingScale_ = 1.0f;
};

// Up to three images: normal, selected (while the finger is on the item) and disabled. A
// missing selected or disabled image shows the normal one. The item is as big as its normal
// image; the images are its children, placed at its lower-left corner.
class MenuItemSprite : public MenuItem {
  public:
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr,
                                  Callback callback = nullptr);
    static MenuItemSprite* create(Node* normal, Node* selected, Callback callback);

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selectedImage_; }
    Node* getDisabledImage() const { return disabled_; }
    // The image shown now.
    Node* getShownImage() const;

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

  protected:
    MenuItemSprite() = default;
    void replaceImage(Node*& slot, Node* image);
    void updateImagesVisibility();

  private:
    Node* normal_ = nullptr;
    Node* selectedImage_ = nullptr;
    Node* disabled_ = nullptr;
};

// A `MenuItemSprite` whose images are sprites made from picture files.
class MenuItemImage : public MenuItemSprite {
  public:
    static MenuItemImage* create();
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 Callback callback = nullptr);
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile, Callback callback = nullptr);
    void setNormalImageFile(const std::string& file);
    void setSelectedImageFile(const std::string& file);
    void setDisabledImageFile(const std::string& file);

  protected:
    MenuItemImage() = default;
};

// Several items of which one shows; each activation moves to the next (wrapping round) and
// then runs the callback, which can read the new index.
class MenuItemToggle : public MenuItem {
  public:
    static MenuItemToggle* createWithCallback(Callback callback,
                                              const std::vector<MenuItem*>& items);

    void addSubItem(MenuItem* item);
    const std::vector<Ptr<MenuItem>>& getSubItems() const { return subItems_; }
    // Out-of-range indices are ignored.
    void setSelectedIndex(size_t index);
    size_t getSelectedIndex() const { return selectedIndex_; }
    MenuItem* getSelectedItem() const;

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

  protected:
    MenuItemToggle() = default;

  private:
    std::vector<Ptr<MenuItem>> subItems_;
    size_t selectedIndex_ = 0;
    MenuItem* shown_ = nullptr;
};

}  // namespace lge
