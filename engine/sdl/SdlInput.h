#pragma once
// Window events as the engine sees them. The mouse (left button) is touch 0 and each finger gets the
// smallest free id after it; positions become design points through the window metrics and go to
// the TouchDispatcher. Being minimised sends the application to the background (once), as a phone's
// application goes there when it leaves the screen; being restored brings it back. Another window
// taking the focus leaves the application running: it loses only the touches still down, as it does
// on the way to the background, and hears of the focus coming back (not while minimised). Every
// mouse button, motion and wheel event, and every key, also goes to the InputDispatcher's listeners;
// the wheel then goes to the touch listeners under the pointer (with Shift held, as sideways).
#include <SDL.h>

#include <functional>
#include <map>

namespace engine {

class SdlInput {
 public:
  struct Hooks {
    std::function<void()> background;
    std::function<void()> foreground;
    std::function<void()> focusRegained;  // the focus is back, the application in the foreground
    std::function<void()> quit;
  };
  explicit SdlInput(Hooks hooks) : hooks_(std::move(hooks)) {}

  // windowWidth/Height: the window's size in window coordinates, for the fingers' 0..1 positions.
  void handle(const SDL_Event& e, int windowWidth, int windowHeight);
  bool inBackground() const { return background_; }

  static constexpr int kMouseTouchId = 0;

 private:
  void finger(const SDL_TouchFingerEvent& f, Uint32 type, int windowWidth, int windowHeight);
  void cancelTouches();
  void enterBackground();
  void enterForeground();

  Hooks hooks_;
  bool background_ = false;
  bool minimised_ = false;
  bool mouseDown_ = false;
  std::map<SDL_FingerID, int> fingers_;  // SDL finger -> touch id
};

}  // namespace engine
