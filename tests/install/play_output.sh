#!/usr/bin/env bash
# ./play writes nothing on standard output before the game does: apt's, the
# configure's and the build's output go to stderr, the build's steps shown
# as it goes; an unchanged tree starts the game without a word. Played in a
# copy of the script whose install-deps, cmake and game are stand-ins that
# write on stdout.   play_output.sh SOURCE_DIR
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
# The build says what Ninja says: its steps, or that it has nothing to do.
stand_in "$tree/bin/cmake" 'if [ "$1" = --build ]; then
  [ -e "$NOTHING_TO_DO" ] && echo "ninja: no work to do." || echo "[1/2] Building CXX object game.o"
  echo "#!/usr/bin/env bash" >build-play/plasmaworm
  echo "echo \"game: \$*\"" >>build-play/plasmaworm
  chmod +x build-play/plasmaworm
  [ ! -e "$BUILD_FAILS" ]
else
  echo "-- Configuring done"
  mkdir -p build-play && touch build-play/CMakeCache.txt
fi'

for round in first unchanged; do
  nothing=$tree/none
  [ $round = unchanged ] && touch "$nothing"
  BUILD_FAILS=$tree/fails NOTHING_TO_DO=$nothing PATH="$tree/bin:$PATH" "$tree/play" nomonster >"$tree/out" 2>"$tree/err"
  [ "$(cat "$tree/out")" = "game: --title-card nomonster" ] ||
    { echo "$round: ./play wrote on stdout: $(cat "$tree/out")"; exit 1; }
  grep -q 'Reading package lists' "$tree/err" || { echo "$round: apt's output is lost"; exit 1; }
  if [ $round = first ]; then
    grep -q '^-- Configuring done' "$tree/err" && grep -q '^\[1/2\] Building' "$tree/err" ||
      { echo "first: the build is not shown on stderr: $(cat "$tree/err")"; exit 1; }
  elif [ "$(cat "$tree/err")" != "Reading package lists..." ]; then
    echo "unchanged: more than apt's words: $(cat "$tree/err")"
    exit 1
  fi
done

# A build that fails stops ./play before the game.
touch "$tree/fails"
status=0
BUILD_FAILS=$tree/fails PATH="$tree/bin:$PATH" "$tree/play" >"$tree/out" 2>"$tree/err" || status=$?
[ $status -ne 0 ] && [ ! -s "$tree/out" ] ||
  { echo "a failed build: status $status, the game printed $(cat "$tree/out")"; exit 1; }
echo "./play: stdout is the game's alone"
