/*
 * Turns SDL events into touches and input listener calls. handle sorts events by type; listeners
 * get positions in window coordinates, touches get design points. fingers_ and mouseDown_ remember
 * which presses have begun, so a move or release without a known press sends no touch. Going to
 * the background or losing the focus cancels and forgets those presses, and while background_ is
 * set, mouse, key and finger input is dropped.
 */
#include "engine/sdl/SdlInput.h"

#include "engine/InputListeners.h"
#include "engine/Touch.h"
#include "engine/Window.h"

namespace engine {

namespace {
Vec2 design(float x, float y) { return Window::shared().pixelToDesign({x, y}); }

MouseEvent::Button buttonOf(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_LEFT:
      return MouseEvent::Button::Left;
    case SDL_BUTTON_RIGHT:
      return MouseEvent::Button::Right;
    case SDL_BUTTON_MIDDLE:
      return MouseEvent::Button::Middle;
    default:
      return MouseEvent::Button::None;
  }
}
}  // namespace

void SdlInput::handle(const SDL_Event& e, int windowWidth, int windowHeight) {
  TouchDispatcher& touches = TouchDispatcher::shared();
  InputDispatcher& input = InputDispatcher::shared();
  switch (e.type) {
    case SDL_QUIT:
      if (hooks_.quit) hooks_.quit();
      break;
    // Hidden and shown are left out: X11 sends a hidden-shown pair while a window opens.
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
          minimised_ = true;
          enterBackground();
          break;
        case SDL_WINDOWEVENT_RESTORED:
          minimised_ = false;
          // Does nothing unless the application is in the background, so restoring a maximised
          // window does not run the foreground hook.
          enterForeground();
          break;
        // A press under way when the focus goes has its release go to the other window.
        case SDL_WINDOWEVENT_FOCUS_LOST:
          cancelTouches();
          break;
        // While minimised the focus may come back first; the restore then brings the application back.
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          if (!background_ && hooks_.focusRegained) hooks_.focusRegained();
          break;
        default:
          break;
      }
      break;
    // Mouse events SDL makes up from real touches are left out: the finger events carry those.
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which != SDL_TOUCH_MOUSEID && !background_)
        input.mouseDown(buttonOf(e.button.button), {float(e.button.x), float(e.button.y)});
      // mouseDown_ pairs each begin with one end: a second press without a release between starts
      // no new touch.
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && !background_ &&
          !mouseDown_) {
        mouseDown_ = true;
        touches.touchesBegan(kMouseTouchId, design(float(e.button.x), float(e.button.y)));
      }
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID && !background_)
        input.mouseMoved({float(e.motion.x), float(e.motion.y)});
      if (e.motion.which != SDL_TOUCH_MOUSEID && mouseDown_)
        touches.touchesMoved(kMouseTouchId, design(float(e.motion.x), float(e.motion.y)));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && !background_)
        input.mouseUp(buttonOf(e.button.button), {float(e.button.x), float(e.button.y)});
      // After cancelTouches mouseDown_ is false, so a late release ends no touch, though in the
      // foreground the listeners above still get it.
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
        mouseDown_ = false;
        touches.touchesEnded(kMouseTouchId, design(float(e.button.x), float(e.button.y)));
      }
      break;
    case SDL_MOUSEWHEEL:
      if (e.wheel.which != SDL_TOUCH_MOUSEID && !background_) {
        const int x = e.wheel.mouseX, y = e.wheel.mouseY;
        float dx = e.wheel.preciseX, dy = e.wheel.preciseY;
        // A flipped wheel reports opposite signs; negating both gives one meaning for either
        // setting.
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
          dx = -dx;
          dy = -dy;
        }
        // With Shift held the wheel turns pages: towards the player to the next one.
        if (SDL_GetModState() & KMOD_SHIFT) {
          // SDL's y is negative towards the player, so dy = -1 becomes dx = 1. A wheel that
          // already moves sideways keeps its own dx, and dy is dropped either way.
          dx = dx != 0 ? dx : -dy;
          dy = 0;
        }
        input.mouseScrolled(dx, dy, {float(x), float(y)});
        touches.wheel(design(float(x), float(y)), dx, dy);
      }
      break;
    case SDL_KEYDOWN:
      // Auto-repeat is filtered out, so a held key gives one press.
      if (!background_ && !e.key.repeat) input.keyPressed(int(e.key.keysym.sym));
      break;
    case SDL_KEYUP:
      if (!background_) input.keyReleased(int(e.key.keysym.sym));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      finger(e.tfinger, e.type, windowWidth, windowHeight);
      break;
    default:
      break;
  }
}

void SdlInput::finger(const SDL_TouchFingerEvent& f, Uint32 type, int windowWidth, int windowHeight) {
  if (background_) return;
  // Scales the finger's fractions to window coordinates first: x = 0.25 in a window 800 wide
  // becomes 200.
  Vec2 p = design(f.x * float(windowWidth), f.y * float(windowHeight));
  TouchDispatcher& touches = TouchDispatcher::shared();
  auto it = fingers_.find(f.fingerId);
  if (type == SDL_FINGERDOWN) {
    if (it != fingers_.end()) return;  // already down
    auto used = [this](int candidate) {
      for (const auto& kv : fingers_)
        if (kv.second == candidate) return true;
      return false;
    };
    // Takes the smallest free id above the mouse's: with ids 1 and 3 down, the next finger gets 2.
    // An id becomes free again when its finger lifts.
    int id = kMouseTouchId + 1;
    while (used(id)) ++id;
    fingers_[f.fingerId] = id;
    touches.touchesBegan(id, p);
    return;
  }
  // A finger cancelled while still down is no longer in the map, so its later moves and release
  // are ignored until it goes down again.
  if (it == fingers_.end()) return;
  int id = it->second;
  if (type == SDL_FINGERMOTION) {
    touches.touchesMoved(id, p);
  } else {
    fingers_.erase(it);
    touches.touchesEnded(id, p);
  }
}

void SdlInput::cancelTouches() {
  TouchDispatcher::shared().cancelAll();
  mouseDown_ = false;
  fingers_.clear();
}

void SdlInput::enterBackground() {
  if (background_) return;
  // Set before the touches are cancelled and the hook runs, so code they call already sees
  // inBackground() as true.
  background_ = true;
  cancelTouches();
  if (hooks_.background) hooks_.background();
}

void SdlInput::enterForeground() {
  if (!background_) return;
  background_ = false;
  if (hooks_.foreground) hooks_.foreground();
}

}  // namespace engine
