// The desktop window loop: an SDL2 window titled "Gushmore" showing the application at 60 frames per
// second. Mouse and fingers become touches in design points; minimising the window sends the
// application to the background, restoring it brings it to the foreground, and another window taking
// the focus for a while leaves it running (engine/sdl/SdlInput.h); closing the window (Alt+F4 too)
// and SIGINT or SIGTERM end it as a phone ends an application the player leaves: to the background
// (the game saves), then the end. So does a window that another X client destroyed (app/XErrors.h).
#ifdef GUSHMORE_HAVE_SDL
#include "app/Desktop.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "app/AppFactory.h"
#include "app/DataFolderLock.h"
#include "app/StopSignals.h"
#include "app/XErrors.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/MainQueue.h"
#include "engine/Scene.h"
#include "engine/TextureCache.h"
#include "engine/Window.h"
#include "engine/gl/GlRenderer.h"
#include "engine/sdl/Offscreen.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlRenderer.h"
#include "host/Links.h"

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
  SDL_GLContext gl = nullptr;
  ~SdlSession() {
    void* display = xDisplayOf(window);
    if (gl) SDL_GL_DeleteContext(gl);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    // A window another client destroyed fails these last calls too: its errors reach our handlers.
    syncX(display);
    SDL_Quit();
  }
};

// How long the window shows why the game does not start before it closes.
constexpr double kNoticeSeconds = 4;

// In place of the game when it cannot start: one line of text on a dark window.
class NoticeApplication : public engine::Application {
 public:
  explicit NoticeApplication(std::string text) : text_(std::move(text)) {
    if (!text_.empty()) text_[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text_[0])));
  }
  bool applicationDidFinishLaunching() override {
    engine::Files& files = engine::Files::shared();
    if (files.searchPaths().empty()) files.setSearchPaths({"graphics", "graphics/phone/sd"});
    engine::Director::shared().startAnimation();
    const engine::Size win = engine::Window::shared().visibleSize();
    engine::Scene* scene = engine::Scene::create();
    if (engine::Label* label =
            engine::Label::create("font.fnt", text_, engine::Label::Alignment::Center, win.width * 0.9f)) {
      label->setPosition(engine::Vec2(win.width / 2, win.height / 2));
      scene->addChild(label);
    }
    engine::Director::shared().runWithScene(scene);
    return true;
  }
  void applicationDidEnterBackground() override {}
  void applicationWillEnterForeground() override {}

 private:
  std::string text_;
};

class DesktopLoop {
 public:
  DesktopLoop(const Options& options, SDL_Window* window, SDL_Renderer* renderer, std::string notice)
      : options_(options),
        notice_(std::move(notice)),
        window_(window),
        renderer_(renderer),
        input_({[this] { enterBackground(); }, [this] { enterForeground(); }, [this] { focusRegained(); },
                [this] { quit_ = true; }}) {
    if (renderer_) {
      drawer_ = std::make_unique<engine::SdlRenderer>(renderer_);
    } else {
      gl_ = std::make_unique<engine::GlRenderer>();
      gl_->setSmoothSampling(true);
      // The GPU copies are the pictures: the decoded pixels go once uploaded.
      engine::TextureCache::shared().setFreePixelsOnUpload(true);
      engine::setWindowCapture([this](const std::string& path) { return captureWindow(path); });
    }
    // Store pages, web pages and e-mails open in the desktop's own programs.
    host::setLinkHandler([](const std::string& url) { host::openWithDesktopOpener(url); });
  }
  ~DesktopLoop() {
    host::setLinkHandler(nullptr);
    engine::setWindowCapture(nullptr);
  }

  int run() {
    if (!notice_.empty())
      app_ = std::make_unique<NoticeApplication>(notice_);
    else
      app_ = options_.demo ? makeDemoApplication(options_) : appFactory()(options_);
    if (!app_) {
      std::fprintf(stderr, "gushmore: the application could not be made\n");
      return 2;
    }
    engine::Director& director = engine::Director::shared();
    director.setRenderer(gl_ ? static_cast<engine::Renderer*>(gl_.get()) : drawer_.get());
    if (!app_->applicationDidFinishLaunching()) {
      std::fprintf(stderr, "gushmore: the application did not launch\n");
      tearDown();
      return 2;
    }
    setDisplayLostSave([this] {
      if (app_) app_->applicationSaveNow();
    });
    Uint64 frequency = SDL_GetPerformanceFrequency();
    double next = seconds(frequency);
    const double noticeEnds = next + kNoticeSeconds;
    while (!quit_) {
      // An X error (the window destroyed under us): quit as a close does, drawing nothing more.
      if (stopSignal() || xErrorNoted()) break;
      if (!notice_.empty() && seconds(frequency) >= noticeEnds) break;
      if (input_.inBackground()) {
        // No frames at all while in the background: sleep until the window says something.
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, 250)) handle(e);
        pollEvents();
        next = seconds(frequency);
        continue;
      }
      pollEvents();
      if (quit_ || input_.inBackground() || xErrorNoted()) continue;
      frame();
      next += kFramePeriod;
      double now = seconds(frequency);
      if (now < next) {
        SDL_Delay(static_cast<Uint32>((next - now) * 1000.0));
      } else if (now - next > 0.25) {
        next = now;  // far behind (a stall): start counting afresh instead of racing to catch up
      }
    }
    const int signal = stopSignal();
    if (signal) std::fprintf(stderr, "gushmore: stopped by signal %d; the game saves and quits\n", signal);
    endApplication(*app_, input_.inBackground());
    engine::MainQueue::shared().drain();
    tearDown();
    if (signal) return stopStatus(signal);
    return notice_.empty() ? 0 : 2;
  }

 private:
  static double seconds(Uint64 frequency) {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(frequency);
  }

  void frame() {
    engine::Director& director = engine::Director::shared();
    if (gl_) {
      placeFrame();
      gl_->beginFrame(viewW_, viewH_);
    } else {
      drawer_->beginFrame();
    }
    unsigned long before = director.frameCount();
    director.runFrame(engine::Clock::shared().now());
    if (director.frameCount() == before) return;
    if (gl_) {
      gl_->endFrame();
      SDL_GL_SwapWindow(window_);
    } else {
      SDL_RenderPresent(renderer_);
    }
  }

  // The frame's place in the window: as large as fits, centred (GL's origin is bottom-left).
  void placeFrame() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    double fit = std::min(double(w) / options_.frameWidth, double(h) / options_.frameHeight);
    viewW_ = std::max(1, static_cast<int>(options_.frameWidth * fit));
    viewH_ = std::max(1, static_cast<int>(options_.frameHeight * fit));
    viewX_ = (w - viewW_) / 2;
    viewY_ = (h - viewH_) / 2;
    glBindFramebufferIfNeeded();
    gl_->setViewportOrigin(viewX_, viewY_);
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    pixelsPerWindowUnit_ = ww > 0 ? double(w) / ww : 1.0;
  }
  static void glBindFramebufferIfNeeded() { glBindFramebuffer(GL_FRAMEBUFFER, 0); }

  // The frame just drawn, read back from the window's own framebuffer.
  bool captureWindow(const std::string& path) {
    gl_->endFrame();
    std::vector<uint8_t> rgb;
    engine::GlRenderer::readRgb(viewW_, viewH_, rgb, viewX_, viewY_);
    engine::Image image;
    return image.initRaw(viewW_, viewH_, 3, rgb.data()) && image.savePng(path);
  }

  void pollEvents() {
    SDL_Event e;
    while (!quit_ && SDL_PollEvent(&e)) handle(e);
  }

  // The renderer's logical size is the frame: SDL scales the mouse and the fingers to it, whatever
  // size the window has been given.
  void handle(const SDL_Event& e) {
    if (!gl_) {
      input_.handle(e, options_.frameWidth, options_.frameHeight);
      return;
    }
    // Window positions to frame pixels, as the SDL renderer's logical size does for the fallback.
    SDL_Event copy = e;
    double scale = viewW_ > 0 ? double(options_.frameWidth) / viewW_ : 1.0;
    auto toFrame = [&](Sint32& x, Sint32& y) {
      x = static_cast<Sint32>((x * pixelsPerWindowUnit_ - viewX_) * scale);
      y = static_cast<Sint32>((y * pixelsPerWindowUnit_ - (lastDrawableH() - viewH_ - viewY_)) * scale);
    };
    if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) toFrame(copy.button.x, copy.button.y);
    if (e.type == SDL_MOUSEMOTION) toFrame(copy.motion.x, copy.motion.y);
    if (e.type == SDL_MOUSEWHEEL) toFrame(copy.wheel.mouseX, copy.wheel.mouseY);
    input_.handle(copy, options_.frameWidth, options_.frameHeight);
  }
  int lastDrawableH() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
  }

  // SdlInput has cancelled the touches that were down.
  void enterBackground() {
    engine::Director::shared().stopAnimation();
    if (app_) app_->applicationDidEnterBackground();
  }
  void enterForeground() {
    engine::Director::shared().startAnimation();
    if (app_) app_->applicationWillEnterForeground();
  }
  // Another window had the focus; the application stayed in the foreground.
  void focusRegained() {
    if (app_) app_->applicationDidRegainFocus();
  }

  void tearDown() {
    setDisplayLostSave(nullptr);
    tearDownApplication(app_);
    engine::Director::shared().setRenderer(nullptr);
  }

  const Options& options_;
  std::string notice_;  // shown in place of the game, which does not start
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  std::unique_ptr<engine::SdlRenderer> drawer_;
  std::unique_ptr<engine::GlRenderer> gl_;
  int viewX_ = 0, viewY_ = 0, viewW_ = 1, viewH_ = 1;
  double pixelsPerWindowUnit_ = 1;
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
  // A second game on the folder plays nothing: it says why, in the window too, and closes.
  std::string notice;
  if (lockDataFolder(options.dataDir) == DataFolderLock::Busy) {
    notice = dataFolderBusyMessage(options.dataDir);
    std::fprintf(stderr, "gushmore: %s\n", notice.c_str());
  }
  if (!engine::Files::shared().setWritablePath(options.dataDir)) {
    std::fprintf(stderr, "gushmore: cannot use the data folder %s\n", options.dataDir.c_str());
    return 2;
  }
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
  // Ours replace Xlib's, which end the process on the first error with no save.
  if (const char* driver = SDL_GetCurrentVideoDriver(); driver && std::string(driver) == "x11")
    installXErrorHandlers();
  // The frame is what the game lays out for; a window that does not fit the screen opens smaller
  // and shows the frame scaled, as it does when the player resizes it.
  int windowW = options.frameWidth, windowH = options.frameHeight;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    double fit = std::min({1.0, 0.95 * usable.w / windowW, 0.95 * usable.h / windowH});
    windowW = std::max(1, static_cast<int>(windowW * fit));
    windowH = std::max(1, static_cast<int>(windowH * fit));
  }
  const Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  // OpenGL ES 2 first, then desktop GL 2.1 (the ES 2 calls are a subset of it).
  const struct {
    int profile, major, minor;
  } contexts[] = {{SDL_GL_CONTEXT_PROFILE_ES, 2, 0}, {SDL_GL_CONTEXT_PROFILE_COMPATIBILITY, 2, 1}};
  for (const auto& c : contexts) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, c.profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, c.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, c.minor);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    sdl.window = SDL_CreateWindow("Gushmore", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowW,
                                  windowH, flags | SDL_WINDOW_OPENGL);
    if (sdl.window) sdl.gl = SDL_GL_CreateContext(sdl.window);
    if (sdl.gl) break;
    if (sdl.window) SDL_DestroyWindow(sdl.window);
    sdl.window = nullptr;
  }
  if (sdl.gl) {
    SDL_GL_SetSwapInterval(0);  // pacing is ours
    std::fprintf(stderr, "gushmore: drawing with the OpenGL ES 2 renderer\n");
    DesktopLoop loop(options, sdl.window, nullptr, notice);
    return loop.run();
  }
  std::fprintf(stderr, "gushmore: no GL context (%s); drawing with the SDL software renderer\n",
               SDL_GetError());
  sdl.window =
      SDL_CreateWindow("Gushmore", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowW, windowH, flags);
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

  DesktopLoop loop(options, sdl.window, sdl.renderer, notice);
  return loop.run();
}
#endif  // GUSHMORE_HAVE_SDL
