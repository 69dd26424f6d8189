#!/usr/bin/env bash
# plasmaworm-replay.exe under Wine beside the Linux build's plasmaworm-replay:
# for every scripted and long game the summary, and for a few the trace, the
# PNG, the GIF and the WebP, each on standard output and into a file, must
# be the same bytes. Status 77 (skipped) when there is no Linux tool to
# compare with.
#   replay_beside_linux.sh WINE_RUN REPLAY.exe LINUX_REPLAY SOURCE_DIR
set -euo pipefail
wine_run=$1 windows=$2 linux=$3 source=$4
[ -x "$linux" ] || { echo "no Linux replay tool at $linux (cmake --workflow --preset release)"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

games=()
while IFS='|' read -r name _ _ _ _ arguments; do
  [[ -z $name || $name == \#* ]] || games+=("$arguments")
done <"$source/tests/scripted_games.txt"
while IFS='|' read -r name _ arguments; do
  [[ -z $name || $name == \#* ]] || games+=("$arguments")
done <"$source/tests/long_games.txt"

failed=0 compared=0
compare() {  # WHAT ARGUMENT... (the same words to both tools)
  local what=$1
  shift
  "$linux" "$@" >"$work/linux" 2>"$work/linux.err" && linux_status=0 || linux_status=$?
  "$wine_run" "$windows" "$@" >"$work/windows" 2>"$work/windows.err" && windows_status=0 || windows_status=$?
  compared=$((compared + 1))
  if [ "$linux_status" != "$windows_status" ] || ! cmp -s "$work/linux" "$work/windows"; then
    echo "DIFFERS: $what: status $linux_status on Linux, $windows_status on Windows; $(cmp "$work/linux" "$work/windows" 2>&1 | head -n1)"
    failed=$((failed + 1))
  fi
}

for arguments in "${games[@]}"; do
  eval "words=($arguments)"
  compare "--summary ${arguments}" --summary "${words[@]}"
done
compare "trace" --autopilot --max-frames 400 --trace - nomonster
compare "PNG" --keys 0:52 --png - --at 50 --scale 3 --aspect
compare "GIF" --autopilot --max-frames 200 --gif - --aspect
compare "WebP" --keys 0:52 --max-frames 60 --webp - nomonster
compare "credit line and status" --keys 0:52
# Refused alike, status 2 and nothing on standard output: two outputs on one
# file, a folder, a folder that is not there.
cd "$work"
mkdir folder
compare "two outputs on one file" --png same.png --gif same.png
compare "a folder as the output" --png folder
compare "a missing folder" --png missing/shot.png

# Into files, each put in place by the Windows outputs' own route.
(cd "$work" && "$wine_run" "$windows" --autopilot --max-frames 200 --png w.png --at 150 \
  --gif w.gif --webp w.webp --trace w.trace debug >/dev/null)
(cd "$work" && "$linux" --autopilot --max-frames 200 --png l.png --at 150 \
  --gif l.gif --webp l.webp --trace l.trace debug >/dev/null)
for kind in png gif webp trace; do
  compared=$((compared + 1))
  cmp -s "$work/l.$kind" "$work/w.$kind" || { echo "DIFFERS: --$kind into a file"; failed=$((failed + 1)); }
done
if ls -a "$work" | grep -q '^\.pw-'; then
  echo "DIFFERS: temporaries left: $(ls -a "$work" | grep '^\.pw-')"
  failed=$((failed + 1))
fi
echo "$((compared - failed)) passed, $failed failed"
[ "$failed" -eq 0 ]
