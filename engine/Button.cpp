#include "engine/Button.h"

namespace engine {

Button::Button() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

bool Button::init(Node* normal, Node* pressed, Node* disabled, Callback callback) {
  setNormalImage(normal);
  setPressedImage(pressed);
  setDisabledImage(disabled);
  callback_ = std::move(callback);
  return true;
}

void Button::replaceImage(Node*& slot, Node* image, int z) {
  if (slot == image) return;
  if (image) {
    image->setAnchorPoint(Vec2(0, 0));
    image->setPosition(Vec2(0, 0));
    if (image->getParent() != this) {
      if (image->getParent()) image->removeFromParent();
      addChild(image, z);
    }
  }
  if (slot) removeChild(slot, true);
  slot = image;
  updateImages();
}

// The images sit below z 0, so whatever the button carries (its labels, at any z from 0 up) draws
// above the image shown, pressed and disabled alike.
constexpr int kNormalImageZ = -3;
constexpr int kPressedImageZ = -2;
constexpr int kDisabledImageZ = -1;

void Button::setNormalImage(Node* image) {
  replaceImage(normal_, image, kNormalImageZ);
  if (normal_) setContentSize(normal_->getContentSize());
}

void Button::setPressedImage(Node* image) { replaceImage(pressed_, image, kPressedImageZ); }

void Button::setDisabledImage(Node* image) { replaceImage(disabled_, image, kDisabledImageZ); }

void Button::updateImages() {
  Node* shown = normal_;
  if (!enabled_ && disabled_)
    shown = disabled_;
  else if (enabled_ && selected_ && pressed_)
    shown = pressed_;
  for (Node* n : {normal_, pressed_, disabled_})
    if (n) n->setVisible(n == shown);
}

void Button::selected() {
  selected_ = true;
  updateImages();
}

void Button::unselected() {
  selected_ = false;
  updateImages();
}

void Button::activate() {
  if (!enabled_ || !callback_) return;
  // The callback may drop the last other reference to this button (a screen closing itself).
  RefPtr<Button> keep(this);
  Callback cb = callback_;
  cb(this);
}

void Button::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  updateImages();
}

bool Button::containsWorldPoint(Vec2 world) const {
  Affine toWorld = nodeToWorld();
  if (toWorld.a * toWorld.d - toWorld.b * toWorld.c == 0) return false;  // scaled to nothing
  Vec2 local = toWorld.inverse().apply(world);
  return Rect(0, 0, getContentSize().width, getContentSize().height).contains(local);
}

std::string Button::describeContent() const { return normal_ ? normal_->describeContent() : std::string(); }

}  // namespace engine
