#!/usr/bin/env bash
# Plays the game's frame work on the desktop window, the same while F9's GIF
# recording runs, and, side by side, its two peers (bare_present: a still
# picture uploaded once, the floor of presenting; and a classic port
# uploading 320 x 200 every frame for the renderer to scale), the game
# beside the classic port and then its recording beside the still, each for
# SECONDS (default 20) on its own Xvfb server with a window manager (openbox,
# which makes fullscreen fullscreen), in windows of 960x720, 1920x1080 and
# 3840x2160 and fullscreen on a 1920x1080 display; prints one
# JSON line for each run: window, frame rate, interval spread, missed
# retraces and when, process CPU, main-thread CPU per frame.
# Usage: bench/desktop-cpu.sh [SECONDS] [SIZE...]
set -euo pipefail
seconds=${1:-20}
shift || true
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(960x720 1920x1080 3840x2160 fullscreen)
build=${BUILD:-build}
cd "$(dirname "$0")/.."
cmake --build "$build" --target desktop_pacing bare_present >/dev/null

run_on_own_display() {
  local screen=$1
  shift
  xvfb-run -a -s "-screen 0 ${screen}x24 -nolisten tcp" bench/with-window-manager "$@"
}
recordings=$(mktemp -d)
trap 'rm -rf "$recordings"' EXIT
game() { run_on_own_display "$screen" "$build/bench/desktop_pacing" "$seconds" "$size" "$@"; }
peer() { run_on_own_display "$screen" "$build/bench/bare_present" "$seconds" "$size" "$1"; }
recording() { XDG_PICTURES_DIR="$recordings" game record; }
for size in "${sizes[@]}"; do
  screen=3840x2160
  [ "$size" = fullscreen ] && screen=1920x1080
  # Two at a time, side by side: the game beside the classic port, then its
  # recording beside the still. A 4K window drawn on the CPU takes most of
  # the machine, and two would miss retraces for each other: there each runs
  # alone, one after the other.
  if [ "$size" = 3840x2160 ]; then
    game
    peer classic
    recording
    peer still
  else
    game &
    peer classic &
    wait
    recording &
    peer still &
    wait
  fi
done
