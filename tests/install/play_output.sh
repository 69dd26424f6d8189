#!/usr/bin/env bash
# ./play writes nothing on standard output before the game does: apt's, the
# configure's and the build's output go to stderr, with a line saying that
# it builds; an unchanged tree starts the game without a word. Played in a
# copy of the script whose install-deps, cmake, ninja and game are stand-ins
# that write on stdout.   play_output.sh SOURCE_DIR
set -euo pipefail
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/scripts" "$tree/bin"
cp "$1/play" "$tree/play"
stand_in() {
  printf '#!/usr/bin/env bash\n%s\n' "$2" >"$1"
  chmod +x "$1"
}
stand_in "$tree/scripts/install-deps" 'echo "Reading package lists..."'
stand_in "$tree/bin/cmake" 'echo "-- cmake $*"
if [ "$1" = --build ]; then
  echo "#!/usr/bin/env bash" >build/plasmaworm
  echo "echo \"game: \$*\"" >>build/plasmaworm
  chmod +x build/plasmaworm
else
  mkdir -p build && touch build/CMakeCache.txt
fi'
# The dry run lists the work to do, unless told there is none.
stand_in "$tree/bin/ninja" 'echo "ninja: Entering directory build"
[ -e "$NOTHING_TO_DO" ] && echo "ninja: no work to do." || echo "[1/2] Building CXX object game.o"'

for round in first unchanged; do
  nothing=$tree/none
  [ $round = unchanged ] && touch "$nothing"
  NOTHING_TO_DO=$nothing PATH="$tree/bin:$PATH" "$tree/play" nomonster >"$tree/out" 2>"$tree/err"
  [ "$(cat "$tree/out")" = "game: --title-card nomonster" ] ||
    { echo "$round: ./play wrote on stdout: $(cat "$tree/out")"; exit 1; }
  grep -q 'Reading package lists' "$tree/err" || { echo "$round: apt's output is lost"; exit 1; }
  if [ $round = first ]; then
    grep -q '^Building the game' "$tree/err" && grep -q -- '-- cmake --build' "$tree/err" ||
      { echo "first: the build is not shown on stderr: $(cat "$tree/err")"; exit 1; }
  elif grep -q 'cmake --build\|Building' "$tree/err"; then
    echo "unchanged: built again: $(cat "$tree/err")"
    exit 1
  fi
done
echo "./play: stdout is the game's alone"
