#pragma once
// A menu item drawn by images: the normal image, a pressed one while a touch holds it and a
// disabled one while it is switched off (each falls back to the normal image when absent). It acts
// on release only: its Menu calls selected() on touch-down, unselected() when the touch leaves or
// ends, and activate() when the touch ends on it.
#include <functional>
#include <string>

#include "engine/Node.h"

namespace engine {

class Button : public Node {
 public:
  using Callback = std::function<void(Button*)>;

  // Images may be Sprites or any other node; the button takes the normal image's size.
  static Button* create(Node* normal, Node* pressed = nullptr, Node* disabled = nullptr,
                        Callback callback = nullptr) {
    return makeNode<Button>(normal, pressed, disabled, std::move(callback));
  }
  static Button* create() { return makeNode<Button>(nullptr, nullptr, nullptr, nullptr); }
  Button();
  using Node::init;
  bool init(Node* normal, Node* pressed, Node* disabled, Callback callback);

  // Replacing an image removes the old one (with clean-up). The images sit at the button's origin.
  void setNormalImage(Node* image);
  void setPressedImage(Node* image);
  void setDisabledImage(Node* image);
  Node* getNormalImage() const { return normal_; }
  Node* getPressedImage() const { return pressed_; }
  Node* getDisabledImage() const { return disabled_; }

  void setCallback(Callback callback) { callback_ = std::move(callback); }

  virtual void selected();    // a touch holds it: pressed image
  virtual void unselected();  // normal image again
  virtual void activate();    // calls the callback when enabled
  virtual void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }
  bool isSelected() const { return selected_; }

  // Inclusive hit test of a world point against the content rectangle, through the full transform.
  bool containsWorldPoint(Vec2 world) const;

  const char* typeName() const override { return "Button"; }
  std::string describeContent() const override;

 protected:
  void updateImages();

 private:
  void replaceImage(Node*& slot, Node* image, int z);

  Node* normal_ = nullptr;
  Node* pressed_ = nullptr;
  Node* disabled_ = nullptr;
  Callback callback_;
  bool enabled_ = true;
  bool selected_ = false;
};

}  // namespace engine
