#pragma once
// The application the program runs: the window loop and the headless runner call these at launch,
// on the way to and back from the background, and when the player quits.
namespace engine {

class Application {
 public:
  virtual ~Application() = default;
  // Builds the first scene and starts it. False: the program gives up.
  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() = 0;
  virtual void applicationWillEnterForeground() = 0;
  // The desktop window has the focus again, the application having stayed in the foreground while
  // another window had it (a store page the application opened, perhaps).
  virtual void applicationDidRegainFocus() {}
  // The application is ended (window closed, a stop signal, runner restart or end of script): flush
  // the stored settings. The program sends it to the background first, as a phone would, unless it
  // is there already. Not called when the program dies.
  virtual void applicationWillQuit() {}
  // The process ends at once (the window's display is gone): save what play has made, as the game's
  // own save does, without drawing or touching the window.
  virtual void applicationSaveNow() {}
};

}  // namespace engine
