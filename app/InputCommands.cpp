// The headless runner's `key` and `wheel`: a key and the mouse wheel as the window sends them
// (docs/runner.md, "Input commands").
#include <charconv>
#include <cmath>
#include <string>

#include "app/RunnerCommands.h"
#include "engine/InputListeners.h"
#include "engine/Touch.h"
#include "engine/Window.h"

namespace {

// The window's key codes (SDL's) of the keys a script may name.
struct NamedKey {
  const char* name;
  int code;
};
// clang-format off
constexpr NamedKey kNamedKeys[] = {
    {"escape", 27},
    {"return", 13},
    {"space", 32},
    {"tab", 9},
    {"backspace", 8},
};
// clang-format on

// A letter or a digit is its own code, as in SDL.
int KeyCode(const std::string& name) {
  for (const NamedKey& k : kNamedKeys)
    if (name == k.name) return k.code;
  if (name.size() == 1 && ((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9')))
    return name[0];
  return -1;
}

bool keyCommand(const std::vector<std::string>& args, std::string&, std::string& err) {
  const int code = args.size() == 1 ? KeyCode(args[0]) : -1;
  if (code < 0) {
    err = "key: want one of escape, return, space, tab, backspace, a to z, 0 to 9";
    return false;
  }
  // Pressed and released between two frames, as a quick key press in the window.
  engine::InputDispatcher::shared().keyPressed(code);
  engine::InputDispatcher::shared().keyReleased(code);
  return true;
}

// A decimal number, as the runner's own commands take them (no hexadecimal, inf or nan).
bool Number(const std::string& text, float& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out, std::chars_format::general);
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

// The wheel at window pixel (X, Y): DY notches away from the player (the content moves down) and
// DX to the right (the next page), as SDL counts them.
bool wheelCommand(const std::vector<std::string>& args, std::string&, std::string& err) {
  float x = 0, y = 0, dy = 0, dx = 0;
  if (args.size() < 3 || args.size() > 4 || !Number(args[0], x) || !Number(args[1], y) ||
      !Number(args[2], dy) || (args.size() == 4 && !Number(args[3], dx))) {
    err = "wheel: want X Y DY [DX] (window pixels, then notches)";
    return false;
  }
  const engine::Vec2 pixel{x, y};
  engine::InputDispatcher::shared().mouseScrolled(dx, dy, pixel);
  engine::TouchDispatcher::shared().wheel(engine::Window::shared().pixelToDesign(pixel), dx, dy);
  return true;
}

const bool registered =
    (registerRunnerCommand("key", keyCommand), registerRunnerCommand("wheel", wheelCommand), true);

}  // namespace
