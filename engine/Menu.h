#pragma once
// A node that holds Buttons and turns touches into their selected/unselected/activate calls. It sits
// at (0,0) with anchor (0,0) and the window's visible size.
//
// A new touch is refused while the menu is disabled, while it or any ancestor is hidden (screens
// stay in the scene hidden) and while it already tracks a touch. It claims only touches that hit an
// item: a visible, enabled direct child Button whose content rectangle holds the touch in the item's
// own space; the topmost item wins where items overlap.
#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/Touch.h"

namespace engine {

class Menu : public Node {
 public:
  static Menu* create() { return makeNode<Menu>(); }
  Menu();
  ~Menu() override;
  bool init() override;

  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }

  // The item a touch holds now, or null.
  Button* selectedItem() const { return selected_.get(); }
  bool isTracking() const { return tracking_; }
  // The item under a world point, as the touch handling sees it.
  Button* itemForPoint(Vec2 world) const;

  void onEnter() override;  // registers the touch listener
  void onExit() override;   // removes it, letting go of a held item

  const char* typeName() const override { return "Menu"; }

 private:
  bool touchBegan(Touch* touch);
  void touchMoved(Touch* touch);
  void touchEnded(Touch* touch);
  void touchCancelled(Touch* touch);
  void letGo();

  RefPtr<TouchListener> listener_;
  RefPtr<Button> selected_;
  bool enabled_ = true;
  bool tracking_ = false;
  int trackedId_ = 0;
};

}  // namespace engine
