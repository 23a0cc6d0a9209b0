#pragma once
// The main screen's ready-to-build popup: the name of a platform that can be built, a pulsing
// title and a hand that swipes towards its page. Its nodes are children of the main layer, made on
// first use and reused.
#include <string>

namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine

class MainReadyPopup {
 public:
  // The close item's tag (the main layer's menu callback hears it).
  static constexpr int kTagClose = 68;

  // Shows the popup on the layer for the named platform, its top edge at `top`.
  void Show(engine::Node* layer, const std::string& name, float top);
  // Hides it and forgets its platform.
  void Hide();
  bool IsVisible() const;
  // The per-frame step of the title pulse and the swiping hand.
  void Frame(float dt);

  engine::Sprite* panel = nullptr;
  engine::Sprite* close = nullptr;
  engine::Label* name = nullptr;
  engine::Label* title = nullptr;
  engine::Label* text = nullptr;
  engine::Sprite* hand = nullptr;
  // Armed to show at the next frame without an overlay.
  bool pending = false;
  // The player closed it, or went to its platform: it waits for the next unlock.
  bool suppressed = false;
  // The platform it points at; -1 for none.
  int targetKind = -1;

 private:
  int phase_ = 0;
  float timer_ = 0;
  float speed_ = 0;
  float titleFadeDirection_ = -1;
};
