#!/usr/bin/env python3
"""The game configures on the play group alone.

Configures a fresh build of the game with the tools, the tests and the
benchmarks off, tracing CMake, and checks that every package the project's
own CMake files look up comes from a Debian package of the play group.

  play_dependencies.py SOURCE_DIR
"""

import json
import pathlib
import subprocess
import sys
import tempfile

# What each CMake package or pkg-config module is found in.
PROVIDED_BY = {
    "PkgConfig": "pkg-config",
    "SDL2": "libsdl2-dev",
    "X11": "libx11-dev",
    "PNG": "libpng-dev",
    "libpng": "libpng-dev",
    "GIF": "libgif-dev",
    "inih": "libinih-dev",
    "INIReader": "libinih-dev",
    "Threads": "g++",
}
PKG_CHECK_KEYWORDS = {"REQUIRED", "QUIET", "NO_CMAKE_PATH", "NO_CMAKE_ENVIRONMENT_PATH", "IMPORTED_TARGET", "GLOBAL"}


def lookups(trace, source):
    """(CMake file, line, what) for each find_package and pkg-config module in the project's files."""
    for line in trace.read_text().splitlines():
        entry = json.loads(line)
        command = entry.get("cmd", "").lower()
        path = pathlib.Path(entry.get("file", ""))
        if command not in ("find_package", "pkg_check_modules") or not path.is_relative_to(source):
            continue
        if command == "find_package":
            names = entry["args"][:1]
        else:
            names = [arg for arg in entry["args"][1:] if arg not in PKG_CHECK_KEYWORDS]
        for name in names:
            yield path.relative_to(source), entry["line"], name.split(">")[0].split("<")[0].split("=")[0]


def main():
    source = pathlib.Path(sys.argv[1]).resolve()
    play = set(subprocess.run([source / "scripts/install-deps", "--list", "play"], check=True, text=True,
                              capture_output=True).stdout.split())
    with tempfile.TemporaryDirectory() as build:
        trace = pathlib.Path(build) / "trace.json"
        configure = subprocess.run(
            ["cmake", "-S", source, "-B", pathlib.Path(build) / "game", "-G", "Ninja", "-DPLASMAWORM_TOOLS=OFF",
             "-DPLASMAWORM_TESTS=OFF", "-DPLASMAWORM_BENCH=OFF", "--trace-expand", "--trace-format=json-v1",
             f"--trace-redirect={trace}"], text=True, capture_output=True)
        if configure.returncode != 0:
            sys.exit("the game alone does not configure:\n" + configure.stderr)
        found = list(lookups(trace, source))

    wrong = []
    for path, line, name in found:
        package = PROVIDED_BY.get(name)
        if package is None:
            wrong.append(f"{path}:{line} looks up {name}, which no package of the play group is known to provide")
        elif package not in play:
            wrong.append(f"{path}:{line} looks up {name}, from {package}, which the play group does not install")
    if not any(name == "SDL2" for _, _, name in found):
        wrong.append("the trace shows no lookup of SDL2: the check sees nothing")
    if wrong:
        sys.exit("\n".join(wrong))
    print("the game's configure looks up only " + ", ".join(sorted({name for _, _, name in found})) +
          ": all from the play group")


if __name__ == "__main__":
    main()
