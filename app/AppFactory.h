#pragma once
// How the program makes its Application. The framework sets its application delegate here (from a
// file of its own, at static initialisation); until then the program runs a small engine demo.
#include <functional>
#include <memory>

#include "app/Options.h"
#include "engine/Application.h"
#include "engine/Audio.h"

using AppFactory = std::function<std::unique_ptr<engine::Application>(const Options&)>;

void setAppFactory(AppFactory factory);
// The factory set, or the demo's.
AppFactory appFactory();
std::unique_ptr<engine::Application> makeDemoApplication(const Options& options);

// Ends the application and everything it left in the engine, in the order a next launch in the same
// process needs: touches, scenes, updates and actions first, then the application, then what was
// autoreleased or posted on its behalf (posted work must not reach the next launch).
void tearDownApplication(std::unique_ptr<engine::Application>& app);

// Ends the application as a phone ends one the player leaves: it goes to the background first (the
// game saves there), unless it is there already, and is then ended (its last flush). Window close,
// Alt+F4, SIGINT, SIGTERM, the runner's restart and the end of a script all come here.
void endApplication(engine::Application& app, bool inBackground);

// The applications' sound: SDL_mixer in the window, a recording stand-in headless (no sound there).
std::unique_ptr<engine::Audio> makeProgramAudio(bool headless);

// Static registration helper: `static AppFactoryRegistration reg(makeMyApp);` in a source file of app/.
struct AppFactoryRegistration {
  explicit AppFactoryRegistration(AppFactory factory) { setAppFactory(std::move(factory)); }
};
