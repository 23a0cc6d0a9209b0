/*
 * Keeps the factory that makes the application and carries out the steps that end one. The desktop
 * loop calls endApplication while the application still exists, then tearDownApplication, which
 * destroys it.
 */
#include "app/AppFactory.h"

#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/InputListeners.h"
#include "engine/MainQueue.h"
#include "engine/Ref.h"
#include "engine/Touch.h"
#ifdef GUSHMORE_HAVE_SDL
#include "engine/sdl/SdlAudio.h"
#endif

namespace {

// Built on the first call, so a registration running during another file's static initialisation
// finds it ready.
AppFactory& factorySlot() {
  static AppFactory factory;
  return factory;
}

}  // namespace

void setAppFactory(AppFactory factory) { factorySlot() = std::move(factory); }

void tearDownApplication(std::unique_ptr<engine::Application>& app) {
  engine::TouchDispatcher::shared().reset();
  engine::InputDispatcher::shared().reset();
  engine::Director::shared().end();
  app.reset();
  engine::ReleasePool::shared().drain();
  // Drops posted work without running it; the desktop loop drains the queue beforehand.
  engine::MainQueue::shared().discard();
}

void endApplication(engine::Application& app, bool inBackground) {
  if (!inBackground) {
    // Fingers still down are lost with the window, as on a phone.
    engine::TouchDispatcher::shared().cancelAll();
    engine::Director::shared().stopAnimation();
    app.applicationDidEnterBackground();
  }
  app.applicationWillQuit();
}

std::unique_ptr<engine::Audio> makeProgramAudio(bool headless) {
#ifdef GUSHMORE_HAVE_SDL
  if (!headless)
    return std::make_unique<engine::SdlAudio>(
        [](const std::string& name) { return engine::Files::shared().fullPathFor(name); });
#endif
  (void)headless;
  return std::make_unique<engine::RecordingAudio>();
}

AppFactory appFactory() {
  // An empty std::function tests false, so setting an empty factory brings the demo back.
  if (factorySlot()) return factorySlot();
  return makeDemoApplication;
}
