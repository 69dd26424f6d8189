#!/usr/bin/env bash
# Plays the game's frame work on the desktop window, the same while F9's GIF
# recording runs, and, side by side, a bare SDL program presenting a still
# picture of the same size at the same rate, each for SECONDS (default 20) on
# its own Xvfb server; prints one JSON line for each: frame rate, interval
# spread, process CPU.
set -euo pipefail
seconds=${1:-20}
build=${BUILD:-build}
cd "$(dirname "$0")/.."
cmake --build "$build" --target desktop_pacing bare_present >/dev/null

run_on_own_display() {
  xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$@"
}
run_on_own_display "$build/bench/desktop_pacing" "$seconds" &
recordings=$(mktemp -d)
trap 'rm -rf "$recordings"' EXIT
XDG_PICTURES_DIR="$recordings" run_on_own_display "$build/bench/desktop_pacing" "$seconds" record &
run_on_own_display "$build/bench/bare_present" "$seconds" &
wait
