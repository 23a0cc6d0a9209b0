/*
 * Follows one touch at a time over the child buttons and activates the held one when the touch
 * ends on it. onEnter and onExit add and remove the listener whose callbacks lead to the touch
 * handlers. These share tracking_ and trackedId_ for the claimed touch and selected_ for the
 * button under it.
 */
#include "engine/Menu.h"

#include "engine/Window.h"

namespace engine {

Menu::Menu() {
  setAnchorPoint(Vec2(0, 0));
  setContentSize(Window::shared().visibleSize());
}

Menu::~Menu() {
  if (listener_) TouchDispatcher::shared().removeListener(listener_.get());
}

bool Menu::init() {
  listener_ = TouchListener::create(this);
  if (!listener_) return false;
  listener_->onTouchBegan = [this](Touch* t) { return touchBegan(t); };
  listener_->onTouchMoved = [this](Touch* t) { touchMoved(t); };
  listener_->onTouchEnded = [this](Touch* t) { touchEnded(t); };
  listener_->onTouchCancelled = [this](Touch* t) { touchCancelled(t); };
  return true;
}

void Menu::onEnter() {
  Node::onEnter();
  if (listener_) TouchDispatcher::shared().addListener(listener_.get());
}

void Menu::onExit() {
  if (listener_) TouchDispatcher::shared().removeListener(listener_.get());
  // Otherwise a button held while the menu leaves the scene could stay selected, and tracking_
  // would refuse later touches.
  letGo();
  Node::onExit();
}

Button* Menu::itemForPoint(Vec2 world) const {
  const auto& kids = getChildren();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    auto* item = dynamic_cast<Button*>(*it);
    if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(world)) return item;
  }
  return nullptr;
}

bool Menu::touchBegan(Touch* touch) {
  if (!enabled_ || tracking_) return false;
  for (const Node* n = this; n; n = n->getParent())
    if (!n->isVisible()) return false;
  Button* item = itemForPoint(touch->location);
  if (!item) return false;
  // Holds a reference so that the menu survives a button callback that releases it.
  RefPtr<Menu> keep(this);
  tracking_ = true;
  trackedId_ = touch->id;
  selected_ = item;
  item->selected();
  return true;
}

void Menu::touchMoved(Touch* touch) {
  if (!tracking_ || touch->id != trackedId_) return;
  RefPtr<Menu> keep(this);
  Button* item = itemForPoint(touch->location);
  if (item == selected_.get()) return;
  if (selected_) selected_->unselected();
  // Null once the touch slides off, but tracking goes on, so sliding back onto a button selects
  // it.
  selected_ = item;
  if (item) item->selected();
}

void Menu::touchEnded(Touch* touch) {
  if (!tracking_ || touch->id != trackedId_) return;
  RefPtr<Menu> keep(this);
  RefPtr<Button> item = selected_;
  bool stillOn = item && itemForPoint(touch->location) == item.get();
  // State is cleared before the button is called, so activate() may start new tracking or remove
  // the button, which the local reference keeps alive.
  tracking_ = false;
  selected_.reset();
  if (!item) return;
  item->unselected();
  if (stillOn) item->activate();
}

void Menu::touchCancelled(Touch* touch) {
  if (!tracking_ || touch->id != trackedId_) return;
  RefPtr<Menu> keep(this);
  letGo();
}

void Menu::letGo() {
  RefPtr<Button> item = selected_;
  tracking_ = false;
  selected_.reset();
  if (item) item->unselected();
}

}  // namespace engine
