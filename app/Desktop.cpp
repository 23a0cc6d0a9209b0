// The desktop window loop: an SDL2 window titled "Gushmore" showing the application at 60 frames per
// second. Mouse and fingers become touches in design points; losing the focus or minimising the
// window sends the application to the background, getting it back brings it to the foreground;
// closing the window quits as the application does (it flushes its stored settings).
#ifdef GUSHMORE_HAVE_SDL
#include "app/Desktop.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <system_error>

#include "app/AppFactory.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/MainQueue.h"
#include "engine/Ref.h"
#include "engine/TextureCache.h"
#include "engine/Touch.h"
#include "engine/Window.h"
#include "engine/sdl/SdlRenderer.h"

namespace {

constexpr double kFramePeriod = 1.0 / 60.0;
constexpr int kMouseTouchId = 0;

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
  DesktopLoop(const Options& options, SDL_Window* window, SDL_Renderer* renderer)
      : options_(options), window_(window), renderer_(renderer), drawer_(renderer) {}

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
      if (background_) {
        // No frames at all while in the background: sleep until the window says something.
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, 250)) handle(e);
        pollEvents();
        next = seconds(frequency);
        continue;
      }
      pollEvents();
      if (quit_ || background_) continue;
      frame();
      next += kFramePeriod;
      double now = seconds(frequency);
      if (now < next) {
        SDL_Delay(static_cast<Uint32>((next - now) * 1000.0));
      } else if (now - next > 0.25) {
        next = now;  // far behind (a stall): start counting afresh instead of racing to catch up
      }
    }
    app_->applicationWillQuit();
    engine::MainQueue::shared().drain();
    tearDown();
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

  // Window coordinates (origin top-left) as design points.
  static engine::Vec2 design(float x, float y) { return engine::Window::shared().pixelToDesign({x, y}); }

  void handle(const SDL_Event& e) {
    engine::TouchDispatcher& touches = engine::TouchDispatcher::shared();
    switch (e.type) {
      case SDL_QUIT:
        quit_ = true;
        break;
      // Hidden and shown are left out: X11 sends a hidden-shown pair while the window opens.
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_LOST:
          case SDL_WINDOWEVENT_MINIMIZED:
            enterBackground();
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
          case SDL_WINDOWEVENT_RESTORED:
            if (!(SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED)) enterForeground();
            break;
          default:
            break;
        }
        break;
      // The mouse is one finger; mouse events SDL makes up from real touches are left out, the
      // finger events carry those.
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && !background_) {
          mouseDown_ = true;
          touches.touchesBegan(kMouseTouchId,
                               design(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        }
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID && mouseDown_)
          touches.touchesMoved(kMouseTouchId,
                               design(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
          mouseDown_ = false;
          touches.touchesEnded(kMouseTouchId,
                               design(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        }
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP:
        finger(e.tfinger, e.type);
        break;
      default:
        break;
    }
  }

  void finger(const SDL_TouchFingerEvent& f, Uint32 type) {
    if (background_) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    engine::Vec2 p = design(f.x * static_cast<float>(w), f.y * static_cast<float>(h));
    engine::TouchDispatcher& touches = engine::TouchDispatcher::shared();
    if (type == SDL_FINGERDOWN) {
      // Fingers get small ids of their own after the mouse's.
      int id = kMouseTouchId + 1;
      while (fingerIds_.count(id) != 0) ++id;
      fingers_[f.fingerId] = id;
      fingerIds_[id] = f.fingerId;
      touches.touchesBegan(id, p);
      return;
    }
    auto it = fingers_.find(f.fingerId);
    if (it == fingers_.end()) return;
    int id = it->second;
    if (type == SDL_FINGERMOTION) {
      touches.touchesMoved(id, p);
    } else {
      touches.touchesEnded(id, p);
      fingers_.erase(it);
      fingerIds_.erase(id);
    }
  }

  void enterBackground() {
    if (background_) return;
    background_ = true;
    // Fingers and the mouse button still down are lost with the window, as on a phone.
    engine::TouchDispatcher::shared().cancelAll();
    mouseDown_ = false;
    fingers_.clear();
    fingerIds_.clear();
    engine::Director::shared().stopAnimation();
    app_->applicationDidEnterBackground();
  }

  void enterForeground() {
    if (!background_) return;
    background_ = false;
    engine::Director::shared().startAnimation();
    app_->applicationWillEnterForeground();
  }

  void tearDown() {
    engine::TouchDispatcher::shared().reset();
    engine::Director::shared().end();
    engine::Director::shared().setRenderer(nullptr);
    app_.reset();
    engine::ReleasePool::shared().drain();
    engine::MainQueue::shared().discard();
  }

  const Options& options_;
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  engine::SdlRenderer drawer_;
  std::unique_ptr<engine::Application> app_;
  bool quit_ = false;
  bool background_ = false;
  bool mouseDown_ = false;
  std::map<SDL_FingerID, int> fingers_;
  std::map<int, SDL_FingerID> fingerIds_;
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
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    noWindow(SDL_GetError());
    return 2;
  }
  sdl.window = SDL_CreateWindow("Gushmore", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                options.frameWidth, options.frameHeight, SDL_WINDOW_SHOWN);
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

  DesktopLoop loop(options, sdl.window, sdl.renderer);
  return loop.run();
}
#endif  // GUSHMORE_HAVE_SDL
