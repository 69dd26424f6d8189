#!/usr/bin/env bash
# cmake --install puts exactly these files under the prefix, the programs
# executable.   installed_layout.sh BUILD_DIR
set -euo pipefail
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$1" --prefix "$prefix" >/dev/null

expected="\
games/plasmaworm
games/plasmaworm-replay
share/applications/plasmaworm.desktop
share/doc/plasmaworm/LICENSE
share/doc/plasmaworm/README.md
share/doc/plasmaworm/changelog.gz
share/doc/plasmaworm/copyright
share/icons/hicolor/128x128/apps/plasmaworm.png
share/icons/hicolor/16x16/apps/plasmaworm.png
share/icons/hicolor/24x24/apps/plasmaworm.png
share/icons/hicolor/256x256/apps/plasmaworm.png
share/icons/hicolor/32x32/apps/plasmaworm.png
share/icons/hicolor/48x48/apps/plasmaworm.png
share/icons/hicolor/64x64/apps/plasmaworm.png
share/man/man1/plasmaworm-replay.1.gz
share/man/man6/plasmaworm.6.gz
share/metainfo/org.example.plasmaworm.metainfo.xml"
# The libretro core, where its header was found: beside it the descriptor
# GNOME Games reads.
core_dir=lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/libretro
if [ -e "$1/platform/hosts/libretro/plasmaworm_libretro.so" ]; then
  expected+="
$core_dir/plasmaworm.libretro
$core_dir/plasmaworm_libretro.so
share/libretro/info/plasmaworm_libretro.info"
fi
diff -u <(echo "$expected" | LC_ALL=C sort) <(cd "$prefix" && find . -type f -printf '%P\n' | LC_ALL=C sort) ||
  { echo "the installed files differ from the layout (- expected, + installed)"; exit 1; }
for program in games/plasmaworm games/plasmaworm-replay; do
  [ -x "$prefix/$program" ] || { echo "$program is not executable"; exit 1; }
done
# The descriptor names the core beside it, and an icon installed.
if [ -e "$prefix/$core_dir/plasmaworm.libretro" ]; then
  descriptor=$prefix/$core_dir/plasmaworm.libretro
  [ "$(head -n1 "$descriptor")" = "[Libretro]" ] && grep -qx 'Type=Game' "$descriptor" ||
    { echo "$descriptor is no game's descriptor"; exit 1; }
  module=$(sed -n 's/^Module=//p' "$descriptor")
  [ -f "$prefix/$core_dir/$module" ] || { echo "the descriptor's module '$module' is not beside it"; exit 1; }
  icon=$(sed -n 's/^Icon=//p' "$descriptor")
  [ -f "$prefix/share/icons/hicolor/256x256/apps/$icon.png" ] ||
    { echo "the descriptor's icon '$icon' is not installed"; exit 1; }
fi
# The menu starts the game by the path it was installed at, on its title card.
exec_line=$(grep '^Exec=' "$prefix/share/applications/plasmaworm.desktop")
[ "$exec_line" = "Exec=$prefix/games/plasmaworm --title-card" ] ||
  { echo "the installed desktop entry says $exec_line"; exit 1; }
# The manual pages, as installed, read without a warning.
for page in "$prefix"/share/man/man*/*.gz; do
  warnings=$(zcat "$page" | groff -man -ww -z 2>&1)
  [ -z "$warnings" ] || { echo "$page: $warnings"; exit 1; }
done
echo "installed layout: ok"
