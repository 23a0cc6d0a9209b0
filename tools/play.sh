#!/usr/bin/env bash
# Sets up (packages, configure, build) and starts the game in a window. With no display it says so
# and runs the headless demo script instead.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "play: no display found (DISPLAY is not set). The game needs a window; to drive it without one use:"
  echo "play:   build/gushmore --headless --script FILE   (see docs/runner.md)"
  echo "play: running the headless demo script now."
  exec build/gushmore --headless --script tools/demo.script "$@"
fi
exec build/gushmore "$@"
