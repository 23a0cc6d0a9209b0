#pragma once
// Mouse and keyboard input for the nodes that ask for it (desktop windows; a phone has neither).
// Unlike touches nothing is claimed: every registered listener whose node is in a running tree and
// visible hears each event, in the order the listeners were added.
#include <functional>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

class Node;

struct MouseEvent {
  enum class Button { None = -1, Left = 0, Right = 1, Middle = 2 };
  Vec2 locationInView;  // window pixels of the frame (origin top-left, y down)
  Vec2 location;        // design points
  Button button = Button::None;
  float scrollX = 0, scrollY = 0;
};

class MouseListener : public Ref {
 public:
  // Bound to node for visibility; the node must outlive the registration.
  static MouseListener* create(Node* node) { return makeNode<MouseListener>(node); }
  bool init(Node* node) {
    node_ = node;
    return node != nullptr;
  }
  std::function<void(MouseEvent*)> onMouseDown;
  std::function<void(MouseEvent*)> onMouseUp;
  std::function<void(MouseEvent*)> onMouseMove;
  std::function<void(MouseEvent*)> onMouseScroll;
  Node* node() const { return node_; }

 private:
  Node* node_ = nullptr;
};

// Key codes are the backend's (SDL key codes on the desktop).
class KeyboardListener : public Ref {
 public:
  static KeyboardListener* create(Node* node) { return makeNode<KeyboardListener>(node); }
  bool init(Node* node) {
    node_ = node;
    return node != nullptr;
  }
  std::function<void(int keyCode)> onKeyPressed;
  std::function<void(int keyCode)> onKeyReleased;
  Node* node() const { return node_; }

 private:
  Node* node_ = nullptr;
};

class InputDispatcher {
 public:
  static InputDispatcher& shared();

  // Retained while registered; adding twice is ignored; removal during a dispatch takes effect at once.
  void addMouseListener(MouseListener* listener);
  void removeMouseListener(MouseListener* listener);
  void addKeyboardListener(KeyboardListener* listener);
  void removeKeyboardListener(KeyboardListener* listener);
  bool hasMouseListener(const MouseListener* listener) const;
  bool hasKeyboardListener(const KeyboardListener* listener) const;

  // Window input: positions in frame pixels (origin top-left).
  void mouseDown(MouseEvent::Button button, Vec2 pixel);
  void mouseUp(MouseEvent::Button button, Vec2 pixel);
  void mouseMoved(Vec2 pixel);
  void mouseScrolled(float x, float y, Vec2 pixel);
  void keyPressed(int keyCode);
  void keyReleased(int keyCode);

  void reset();

  // What is drawn over the whole game (the desktop stand-ins' panels) hears keys first: a pressed
  // key it takes (true) goes no further, and while it covers the game (covers() true) no listener
  // hears a key release or any mouse event. Null for none; reset() leaves them set.
  void setInterceptor(std::function<bool(int keyCode)> takesKey, std::function<bool()> covers) {
    takesKey_ = std::move(takesKey);
    covers_ = std::move(covers);
  }

 private:
  bool covered() const { return covers_ && covers_(); }

  void sendMouse(std::function<void(MouseEvent*)> MouseListener::*hook, MouseEvent e);
  void sendKey(std::function<void(int)> KeyboardListener::*hook, int keyCode);

  std::vector<RefPtr<MouseListener>> mouse_;
  std::vector<RefPtr<KeyboardListener>> keyboard_;
  std::function<bool(int)> takesKey_;
  std::function<bool()> covers_;
};

}  // namespace engine
