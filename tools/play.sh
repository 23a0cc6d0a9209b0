#!/usr/bin/env bash
# Sets up (packages, configure, build) and starts the game in a window; arguments go to the program
# (--demo opens the engine's own demo scene instead). With no display it says so and plays a short
# headless script on a scratch data folder instead, saving a screenshot of the game's main screen.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${SDL_VIDEODRIVER:-}" ]]; then
  echo "play: no display found (DISPLAY is not set). The game needs a window; to drive it without one use:"
  echo "play:   build/gushmore --headless --script FILE   (see docs/runner.md)"
  echo "play: running the headless demo script now (tools/demo.script)."
  # A scratch folder: the headless run must not touch the player's saved game.
  rm -rf build/headless-demo
  exec build/gushmore --headless --data build/headless-demo --script tools/demo.script "$@"
fi
exec build/gushmore "$@"
