#!/usr/bin/env python3
"""./play-dos as a player starts it, without a window: the screen DOSBox
shows before the game holds nothing (no banner, no SET BLASTER line), the
DOS screen after it holds the credit line at 4:3 (480 lines, the font 19
lines high), and the player's ~/.dosbox is left as it was: not made where
there is none, read and not written where there is one.

  play_dos.py DOS_BUILD"""
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
CREDIT_LINE = "This plasma was made by Morlu / VKD"


def files_under(home):
    """Every file and folder under home, with each file's bytes and times."""
    found = {}
    for folder, folders, files in os.walk(home):
        for name in folders + files:
            path = os.path.join(folder, name)
            status = os.stat(path)
            data = open(path, "rb").read() if os.path.isfile(path) else None
            found[os.path.relpath(path, home)] = (data, status.st_mtime_ns)
    return found


def play(dos_build, home, words):
    for name in ("START.OUT", "SCREEN.OUT"):
        if os.path.exists(os.path.join(dos_build, name)):
            os.remove(os.path.join(dos_build, name))
    environment = dict(os.environ, HOME=home, PLASMAWORM_DOS_BUILD=dos_build, PLASMAWORM_PLAY_DOS_SCREEN="1")
    result = subprocess.run([os.path.join(ROOT, "play-dos"), *words], env=environment, timeout=120,
                            stdin=subprocess.DEVNULL, capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f"play-dos exited with {result.returncode}: {result.stderr}")
    read = lambda name: open(os.path.join(dos_build, name), "rb").read().decode("ascii").split("\r\n")
    return read("START.OUT"), read("SCREEN.OUT"), open(os.path.join(dos_build, "play-dos.log")).read()


def faults(dos_build, home, words):
    before = files_under(home)
    start, screen, log = play(dos_build, home, words)
    if any(row.strip() for row in start[:25]):
        yield "before the game the screen shows " + repr([row.strip() for row in start[:25] if row.strip()])
    if start[25] != "lines 400 height 16":
        yield f"the screen before the game is not DOS's own: {start[25]!r}"
    if not any(row.strip() == CREDIT_LINE for row in screen[:25]):
        yield f"the DOS screen after the game does not show the credit line: {screen[:4]!r}"
    if screen[25] != "lines 480 height 19":
        yield f"the DOS screen after the game is not at 4:3: {screen[25]!r}"
    after = files_under(home)
    if after != before:
        changed = sorted(set(after) ^ set(before) | {name for name in after if after.get(name) != before.get(name)})
        yield f"play-dos changed what lies in HOME: {changed}"


def main():
    dos_build = os.path.abspath(sys.argv[1])
    version = re.search(r"version (\S+),", subprocess.run(["dosbox", "--version"], capture_output=True,
                                                            text=True).stdout).group(1)
    found = []
    with tempfile.TemporaryDirectory() as home:
        found += [f"with no DOSBox settings of the player's: {fault}" for fault in faults(dos_build, home, [])]
    with tempfile.TemporaryDirectory() as home:
        os.mkdir(os.path.join(home, ".dosbox"))
        settings = os.path.join(home, ".dosbox", f"dosbox-{version}.conf")
        with open(settings, "w") as file:
            file.write("[render]\nframeskip=0\n")
        found += [f"with the player's own settings: {fault}" for fault in faults(dos_build, home, ["nomonster"])]
        log = open(os.path.join(dos_build, "play-dos.log")).read()
        if f"config file {settings}" not in log:
            found.append("the player's own settings were not read")
    print("\n".join(found))
    if found:
        sys.exit(f"{len(found)} faults")


main()
