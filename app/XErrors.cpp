#include "app/XErrors.h"

#if defined(GUSHMORE_HAVE_X11) && defined(GUSHMORE_HAVE_SDL)
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <utility>

namespace {

// Set and read on the main thread only: Xlib calls its handlers from inside the call that failed.
volatile std::sig_atomic_t g_errorNoted = 0;
std::function<void()> g_saveNow;
bool g_installed = false;

constexpr int kDisplayLostStatus = 1;

int onXError(Display*, XErrorEvent* event) {
  if (!g_errorNoted)
    std::fprintf(stderr, "gushmore: X error %d on the window (it was destroyed?); the game saves and quits\n",
                 static_cast<int>(event ? event->error_code : 0));
  g_errorNoted = 1;
  return 0;
}

// Must not return: Xlib would end the process itself.
int onXIOError(Display*) {
  static const char kSaying[] = "gushmore: the connection to the display is lost; the game saves and quits\n";
  [[maybe_unused]] const ssize_t said = write(2, kSaying, sizeof kSaying - 1);
  if (g_saveNow) {
    std::function<void()> save = std::move(g_saveNow);
    g_saveNow = nullptr;
    save();
  }
  _exit(kDisplayLostStatus);
}

}  // namespace

void installXErrorHandlers() {
  if (g_installed) return;
  g_installed = true;
  XSetErrorHandler(onXError);
  XSetIOErrorHandler(onXIOError);
}

void setDisplayLostSave(std::function<void()> save) { g_saveNow = std::move(save); }

bool xErrorNoted() { return g_errorNoted != 0; }

void* xDisplayOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
  return info.info.x11.display;
}

void syncX(void* display) {
  if (display && g_installed) XSync(static_cast<Display*>(display), False);
}

#else

void installXErrorHandlers() {}
void setDisplayLostSave(std::function<void()>) {}
bool xErrorNoted() { return false; }
void* xDisplayOf(SDL_Window*) { return nullptr; }
void syncX(void*) {}

#endif
