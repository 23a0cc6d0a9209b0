#include "app/XErrors.h"

#if defined(GUSHMORE_HAVE_X11) && defined(GUSHMORE_HAVE_SDL)
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <dlfcn.h>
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

// Xlib's XGetGeometry writes nothing to its outputs when the request fails. Mesa's software GLX loader
// (Mesa 22, llvmpipe, as on Xvfb) asks the window's size this way whenever the drawable was
// invalidated (after each swap) and takes the unwritten width and height as they are: when another
// client destroyed the window just before, its back buffer is remade at whatever size the stack held
// there (seen: 2258245456 x 32766) and the next flush, the frame's swap or the context's release in
// the end, crashes in llvmpipe's threads (SIGSEGV, at times SIGBUS). This definition, which the
// program exports, comes before Xlib's for every library: a failed request reports a window of size
// zero, which Mesa handles (as its later versions do themselves).
extern "C" Status XGetGeometry(Display* display, Drawable drawable, Window* root, int* x, int* y,
                               unsigned int* width, unsigned int* height, unsigned int* border,
                               unsigned int* depth) {
  using Real = Status (*)(Display*, Drawable, Window*, int*, int*, unsigned int*, unsigned int*,
                          unsigned int*, unsigned int*);
  static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "XGetGeometry"));
  if (root) *root = 0;
  if (x) *x = 0;
  if (y) *y = 0;
  if (width) *width = 0;
  if (height) *height = 0;
  if (border) *border = 0;
  if (depth) *depth = 0;
  return real ? real(display, drawable, root, x, y, width, height, border, depth) : 0;
}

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
