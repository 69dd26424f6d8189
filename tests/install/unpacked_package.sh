#!/usr/bin/env bash
# The Debian package, unpacked into a throwaway root, plays: the replay tool
# a whole game, the game itself in a window on its own X server, each to the
# credit line.   unpacked_package.sh PACKAGE_DIR
set -euo pipefail
root=$(mktemp -d)
xvfb=
trap '[ -z "$xvfb" ] || kill "$xvfb"; rm -rf "$root"' EXIT
packages=("$1"/plasmaworm_*.deb)
[ ${#packages[@]} -eq 1 ] && [ -f "${packages[0]}" ] || { echo "not one package in $1: ${packages[*]}"; exit 1; }
dpkg -x "${packages[0]}" "$root"
# GNOME Games plays the libretro core by the descriptor beside it.
core_dir=$root/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/libretro
if [ -e "$core_dir/plasmaworm_libretro.so" ]; then
  grep -qx 'Module=plasmaworm_libretro.so' "$core_dir/plasmaworm.libretro" 2>/dev/null ||
    { echo "the package has no descriptor beside the libretro core"; exit 1; }
fi
credit=$'\r\nThis plasma was made by Morlu / VKD\r\n\r\n'

summary=$("$root/usr/games/plasmaworm-replay" --summary)
python3 -c 'import json, sys
summary = json.loads(sys.argv[1])
assert summary["end"] == "collision" and summary["frames"] == 100, summary
assert summary["stdout"] == sys.argv[2] and summary["exit_status"] == 0, summary' "$summary" "$credit"

# The desktop's menu starts the game by its full path, so a player whose PATH
# lacks /usr/games starts it too: on its title card, which Esc leaves with
# status 0 and no game.
entry=$root/usr/share/applications/plasmaworm.desktop
said=$(desktop-file-validate "$entry" 2>&1) && [ -z "$said" ] || { echo "$entry: $said"; exit 1; }
read -r program arguments < <(sed -n 's/^Exec=//p' "$entry")
[ "$program" = /usr/games/plasmaworm ] || { echo "the menu starts '$program'"; exit 1; }

# Xvfb writes the display number it picked to the descriptor it is given,
# then a line feed.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$root/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do
  [ "$(wc -l <"$root/display")" -gt 0 ] && break
  sleep 0.05
done
display=$(head -n1 "$root/display")
[ -n "$display" ] || { echo "Xvfb did not start"; exit 1; }
status=0
DISPLAY=":$display" "$root/usr/games/plasmaworm" >"$root/out" 2>"$root/err" || status=$?
[ "$status" -eq 0 ] || { echo "the unpacked game exited with $status: $(cat "$root/err")"; exit 1; }
[ "$(cat "$root/out"; echo .)" = "$credit." ] || { echo "the unpacked game printed: $(od -c "$root/out")"; exit 1; }

# shellcheck disable=SC2086 # the entry's arguments, split as the menu splits them
DISPLAY=":$display" PATH=/usr/bin:/bin "$root$program" $arguments >"$root/out" 2>"$root/err" &
game=$!
window=$(DISPLAY=":$display" timeout 10 xdotool search --sync --onlyvisible --pid "$game") ||
  { echo "the menu's command showed no window: $(cat "$root/err")"; exit 1; }
DISPLAY=":$display" timeout 10 xdotool windowfocus --sync "$window" key Escape
status=0
wait "$game" || status=$?
[ "$status" -eq 0 ] && [ ! -s "$root/out" ] ||
  { echo "Esc on the menu's title card: status $status, printed $(od -c "$root/out")"; exit 1; }
echo "unpacked package: both programs played to the credit line, and the menu's command started"
