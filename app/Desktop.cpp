// The desktop window loop: an SDL2 window titled "Gushmore" showing the application at 60 frames per
// second. Mouse and fingers become touches in design points; losing the focus or minimising the
// window sends the application to the background, getting it back brings it to the foreground;
// closing the window (Alt+F4 too) and SIGINT or SIGTERM end it as a phone ends an application the
// player leaves: to the background (the game saves), then the end.
#ifdef GUSHMORE_HAVE_SDL
#include "app/Desktop.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "app/AppFactory.h"
#include "app/StopSignals.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/MainQueue.h"
#include "engine/TextureCache.h"
#include "engine/Window.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlRenderer.h"

namespace {

constexpr double kFramePeriod = 1.0 / 60.0;

void noWindow(const char* why) {
  std::fprintf(stderr,
               "gushmore: cannot open the game's window (%s).\n"
               "gushmore: to run without a display use: build/gushmore --headless --script FILE "
               "(see docs/runner.md)\n",
               why);
}

struct SdlSession {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  ~SdlSession() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }
};

class DesktopLoop {
 public:
  DesktopLoop(const Options& options, SDL_Renderer* renderer)
      : options_(options),
        renderer_(renderer),
        drawer_(renderer),
        input_({[this] { enterBackground(); }, [this] { enterForeground(); }, [this] { quit_ = true; }}) {}

  int run() {
    app_ = options_.demo ? makeDemoApplication(options_) : appFactory()(options_);
    if (!app_) {
      std::fprintf(stderr, "gushmore: the application could not be made\n");
      return 2;
    }
    engine::Director& director = engine::Director::shared();
    director.setRenderer(&drawer_);
    if (!app_->applicationDidFinishLaunching()) {
      std::fprintf(stderr, "gushmore: the application did not launch\n");
      tearDown();
      return 2;
    }
    Uint64 frequency = SDL_GetPerformanceFrequency();
    double next = seconds(frequency);
    while (!quit_) {
      if (stopSignal()) break;
      if (input_.inBackground()) {
        // No frames at all while in the background: sleep until the window says something.
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, 250)) handle(e);
        pollEvents();
        next = seconds(frequency);
        continue;
      }
      pollEvents();
      if (quit_ || input_.inBackground()) continue;
      frame();
      next += kFramePeriod;
      double now = seconds(frequency);
      if (now < next) {
        SDL_Delay(static_cast<Uint32>((next - now) * 1000.0));
      } else if (now - next > 0.25) {
        next = now;  // far behind (a stall): start counting afresh instead of racing to catch up
      }
    }
    endApplication(*app_, input_.inBackground());
    engine::MainQueue::shared().drain();
    tearDown();
    if (int signal = stopSignal()) return stopStatus(signal);
    return 0;
  }

 private:
  static double seconds(Uint64 frequency) {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(frequency);
  }

  void frame() {
    engine::Director& director = engine::Director::shared();
    drawer_.beginFrame();
    unsigned long before = director.frameCount();
    director.runFrame(engine::Clock::shared().now());
    if (director.frameCount() != before) SDL_RenderPresent(renderer_);
  }

  void pollEvents() {
    SDL_Event e;
    while (!quit_ && SDL_PollEvent(&e)) handle(e);
  }

  // The renderer's logical size is the frame: SDL scales the mouse and the fingers to it, whatever
  // size the window has been given.
  void handle(const SDL_Event& e) { input_.handle(e, options_.frameWidth, options_.frameHeight); }

  // SdlInput has cancelled the touches that were down.
  void enterBackground() {
    engine::Director::shared().stopAnimation();
    if (app_) app_->applicationDidEnterBackground();
  }
  void enterForeground() {
    engine::Director::shared().startAnimation();
    if (app_) app_->applicationWillEnterForeground();
  }

  void tearDown() {
    tearDownApplication(app_);
    engine::Director::shared().setRenderer(nullptr);
  }

  const Options& options_;
  SDL_Renderer* renderer_;
  engine::SdlRenderer drawer_;
  engine::SdlInput input_;
  std::unique_ptr<engine::Application> app_;
  bool quit_ = false;
};

}  // namespace

int runDesktop(const Options& options) {
  if (options.frameWidth <= 0 || options.frameHeight <= 0) {
    std::fprintf(stderr, "gushmore: bad frame size %dx%d\n", options.frameWidth, options.frameHeight);
    return 2;
  }
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if ((!display || !*display) && (!wayland || !*wayland) && (!driver || !*driver)) {
    noWindow("no display: DISPLAY is not set");
    return 2;
  }

  std::error_code ec;
  std::filesystem::create_directories(options.dataDir, ec);
  if (ec) {
    std::fprintf(stderr, "gushmore: cannot make the data folder %s: %s\n", options.dataDir.c_str(),
                 ec.message().c_str());
    return 2;
  }
  engine::Files::shared().setWritablePath(options.dataDir);
  engine::Window::shared().setFrameSize(
      engine::Size(static_cast<float>(options.frameWidth), static_cast<float>(options.frameHeight)));
  engine::TextureCache::shared().setHeadless(false);

  SdlSession sdl;
  // SIGINT and SIGTERM are the program's own (they end the game as a close does, saving first).
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    noWindow(SDL_GetError());
    return 2;
  }
  // The frame is what the game lays out for; a window that does not fit the screen opens smaller
  // and shows the frame scaled, as it does when the player resizes it.
  int windowW = options.frameWidth, windowH = options.frameHeight;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    double fit = std::min({1.0, 0.95 * usable.w / windowW, 0.95 * usable.h / windowH});
    windowW = std::max(1, static_cast<int>(windowW * fit));
    windowH = std::max(1, static_cast<int>(windowH * fit));
  }
  sdl.window = SDL_CreateWindow("Gushmore", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowW, windowH,
                                SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!sdl.window) {
    noWindow(SDL_GetError());
    return 2;
  }
  sdl.renderer = SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_ACCELERATED);
  if (!sdl.renderer) sdl.renderer = SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_SOFTWARE);
  if (!sdl.renderer) {
    noWindow(SDL_GetError());
    return 2;
  }
  // Pacing is ours (a timed wait per frame), not the display's.
  SDL_RenderSetVSync(sdl.renderer, 0);
  SDL_RenderSetLogicalSize(sdl.renderer, options.frameWidth, options.frameHeight);

  DesktopLoop loop(options, sdl.renderer);
  return loop.run();
}
#endif  // GUSHMORE_HAVE_SDL
