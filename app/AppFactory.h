#pragma once
// How the program makes its Application. The framework sets its application delegate here (from a
// file of its own, at static initialisation); until then the program runs a small engine demo.
#include <functional>
#include <memory>

#include "app/Options.h"
#include "engine/Application.h"

using AppFactory = std::function<std::unique_ptr<engine::Application>(const Options&)>;

void setAppFactory(AppFactory factory);
// The factory set, or the demo's.
AppFactory appFactory();
std::unique_ptr<engine::Application> makeDemoApplication(const Options& options);

// Static registration helper: `static AppFactoryRegistration reg(makeMyApp);` in a source file of app/.
struct AppFactoryRegistration {
  explicit AppFactoryRegistration(AppFactory factory) { setAppFactory(std::move(factory)); }
};
