// Preloaded into the game by WindowCloseTest: once the file named by GUSHMORE_TEST_WINDOW_GONE
// appears, the next XGetGeometry on a window first has another connection destroy that window, as
// xdotool windowclose does, so that this very request fails. That is the timing the closing client
// hits only now and then: the window gone between a swap and the GL driver's next question about its
// size. The program's own XGetGeometry comes before this one (it is the executable's), so the call
// reaches Xlib through both.
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

extern "C" Status XGetGeometry(Display* display, Drawable drawable, Window* root, int* x, int* y,
                               unsigned int* width, unsigned int* height, unsigned int* border,
                               unsigned int* depth) {
  using Real = Status (*)(Display*, Drawable, Window*, int*, int*, unsigned int*, unsigned int*,
                          unsigned int*, unsigned int*);
  static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "XGetGeometry"));
  const char* trigger = std::getenv("GUSHMORE_TEST_WINDOW_GONE");
  if (trigger && access(trigger, F_OK) == 0 && unlink(trigger) == 0) {
    if (Display* other = XOpenDisplay(nullptr)) {
      XDestroyWindow(other, static_cast<Window>(drawable));
      XSync(other, False);
      XCloseDisplay(other);
    }
    std::fprintf(stderr, "test: destroyed the window just before XGetGeometry asked its size\n");
  }
  return real ? real(display, drawable, root, x, y, width, height, border, depth) : 0;
}
