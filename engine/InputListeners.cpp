/*
 * Passes window mouse and key input on to the hooks that registered listeners carry. Each entry
 * point builds a MouseEvent or takes a key code and names the hook by a pointer to member, which
 * sendMouse or sendKey then calls on each listener that may hear it. The lists have no lock, so
 * registration and dispatch must stay on one thread.
 */
#include "engine/InputListeners.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/Window.h"

namespace engine {

namespace {

// Shown: visible all the way up and part of a running scene.
bool hears(const Node* node) {
  if (!node || !node->isRunning()) return false;
  // A hidden ancestor hides the node without changing the node's own flag, so the whole parent
  // chain is walked.
  for (const Node* n = node; n; n = n->getParent())
    if (!n->isVisible()) return false;
  return true;
}

template <class L>
void addTo(std::vector<RefPtr<L>>& list, L* listener) {
  if (!listener) return;
  // A second entry would make the listener hear every event twice.
  for (const auto& l : list)
    if (l.get() == listener) return;
  list.emplace_back(listener);
}

template <class L>
void removeFrom(std::vector<RefPtr<L>>& list, L* listener) {
  list.erase(
      std::remove_if(list.begin(), list.end(), [&](const RefPtr<L>& l) { return l.get() == listener; }),
      list.end());
}

template <class L>
bool contains(const std::vector<RefPtr<L>>& list, const L* listener) {
  return std::any_of(list.begin(), list.end(), [&](const RefPtr<L>& l) { return l.get() == listener; });
}

}  // namespace

InputDispatcher& InputDispatcher::shared() {
  static InputDispatcher instance;
  return instance;
}

void InputDispatcher::addMouseListener(MouseListener* listener) { addTo(mouse_, listener); }
void InputDispatcher::removeMouseListener(MouseListener* listener) { removeFrom(mouse_, listener); }
void InputDispatcher::addKeyboardListener(KeyboardListener* listener) { addTo(keyboard_, listener); }
void InputDispatcher::removeKeyboardListener(KeyboardListener* listener) { removeFrom(keyboard_, listener); }
bool InputDispatcher::hasMouseListener(const MouseListener* listener) const {
  return contains(mouse_, listener);
}
bool InputDispatcher::hasKeyboardListener(const KeyboardListener* listener) const {
  return contains(keyboard_, listener);
}

void InputDispatcher::sendMouse(std::function<void(MouseEvent*)> MouseListener::*hook, MouseEvent e) {
  if (covered()) return;
  // A copy: hooks may add or remove listeners; a removed one hears nothing more.
  std::vector<RefPtr<MouseListener>> now = mouse_;
  for (const auto& l : now) {
    // Asked again for each listener, because an earlier hook in this loop may have removed it or
    // hidden its node. If A's hook removes B, B is skipped, while the reference in the copy keeps
    // B valid until the loop ends. A listener added by a hook first hears the next event.
    if (!contains(mouse_, l.get()) || !hears(l->node())) continue;
    const auto& fn = (*l).*hook;
    if (fn) {
      // A hook gets a pointer it can write through; with a fresh copy, its changes don't reach the
      // next listener.
      MouseEvent copy = e;
      fn(&copy);
    }
  }
}

// Unlike sendMouse this does not ask covered(): a press the interceptor declines still goes to the
// listeners, and keyReleased makes the check itself.
void InputDispatcher::sendKey(std::function<void(int)> KeyboardListener::*hook, int keyCode) {
  std::vector<RefPtr<KeyboardListener>> now = keyboard_;
  for (const auto& l : now) {
    if (!contains(keyboard_, l.get()) || !hears(l->node())) continue;
    const auto& fn = (*l).*hook;
    if (fn) fn(keyCode);
  }
}

namespace {
MouseEvent at(Vec2 pixel) {
  MouseEvent e;
  e.locationInView = pixel;
  e.location = Window::shared().pixelToDesign(pixel);
  return e;
}
}  // namespace

void InputDispatcher::mouseDown(MouseEvent::Button button, Vec2 pixel) {
  MouseEvent e = at(pixel);
  e.button = button;
  sendMouse(&MouseListener::onMouseDown, e);
}

void InputDispatcher::mouseUp(MouseEvent::Button button, Vec2 pixel) {
  MouseEvent e = at(pixel);
  e.button = button;
  sendMouse(&MouseListener::onMouseUp, e);
}

void InputDispatcher::mouseMoved(Vec2 pixel) { sendMouse(&MouseListener::onMouseMove, at(pixel)); }

void InputDispatcher::mouseScrolled(float x, float y, Vec2 pixel) {
  MouseEvent e = at(pixel);
  e.scrollX = x;
  e.scrollY = y;
  sendMouse(&MouseListener::onMouseScroll, e);
}

void InputDispatcher::keyPressed(int keyCode) {
  if (takesKey_ && takesKey_(keyCode)) return;
  sendKey(&KeyboardListener::onKeyPressed, keyCode);
}
void InputDispatcher::keyReleased(int keyCode) {
  if (!covered()) sendKey(&KeyboardListener::onKeyReleased, keyCode);
}

void InputDispatcher::reset() {
  // Called from a hook, this also silences the listeners not yet reached, since the dispatch looks
  // each one up in the live list.
  mouse_.clear();
  keyboard_.clear();
}

}  // namespace engine
