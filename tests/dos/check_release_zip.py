#!/usr/bin/env python3
"""Fails unless the DOS build's PWORM.ZIP holds exactly what a DOS player
gets, its texts readable on any DOS screen and saying what the player needs,
and a second build, elsewhere and later, packs the same bytes.

  check_release_zip.py DOS_BUILD"""
import os
import re
import subprocess
import sys
import tempfile
import zipfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
# Every line the game can stop with, as the runtime spells it.
STOP_MESSAGE_SOURCES = ["platform/hosts/dos/runtime/entry.asm", "platform/hosts/dos/runtime/arena.cpp"]
STOP_MESSAGE = re.compile(r'"(plasmaworm: [^"\\]*)')

# name | most lines | most columns | what it must say, spaces and line breaks
# aside (the slowest PC at full speed among it, and the DOSBox cycles that
# stand for it, as bench/dos_speed.py measures them); the program has no
# text rules and must be the build's own.
CONTENTS = [
    ("PWORM.COM", None, None, None),
    ("README.TXT", None, 80, ["8 up", "4 left", "6 right", "2 down", "Esc", "nomonster", "debug",
                              "a 386 with a 387", "486DX", "a 486DX-33 or faster", "12010 fixed cycles",
                              "VGA", "EMM386", "MIT License", "STOP MESSAGES"]),
    ("FILE_ID.DIZ", 10, 45, ["386 with a 387", "486DX", "full speed on a 486DX-33", "12010 fixed cycles",
                             "VGA", "EMM386"]),
]
PRINTABLE_ASCII = re.compile(rb"[\x20-\x7e]*")


def stop_messages():
    for source in STOP_MESSAGE_SOURCES:
        for message in STOP_MESSAGE.findall(open(os.path.join(ROOT, source)).read()):
            yield message.strip()


def text_faults(name, data, most_lines, most_columns, said):
    if not data.endswith(b"\r\n"):
        yield f"{name} does not end with CR LF"
    lines = data.split(b"\r\n")[:-1]
    if most_lines is not None and len(lines) > most_lines:
        yield f"{name} has {len(lines)} lines, more than {most_lines}"
    for number, line in enumerate(lines, 1):
        if not PRINTABLE_ASCII.fullmatch(line):
            yield f"{name} line {number} holds a byte that is not printable ASCII (a lone CR or LF, a tab?)"
        if len(line) > most_columns:
            yield f"{name} line {number} is {len(line)} columns wide, more than {most_columns}"
    words = " ".join(b" ".join(lines).decode("ascii", "replace").split())
    for text in said:
        for wanted in stop_messages() if text == "STOP MESSAGES" else [text]:
            if wanted not in words:
                yield f"{name} does not say {wanted!r}"


def faults(dos_build):
    archive = zipfile.ZipFile(os.path.join(dos_build, "PWORM.ZIP"))
    names = archive.namelist()
    if names != [name for name, *_ in CONTENTS]:
        yield f"the ZIP holds {names}"
    for name, most_lines, most_columns, said in CONTENTS:
        if name not in names:
            continue
        data = archive.read(name)
        if said is None:
            if data != open(os.path.join(dos_build, name), "rb").read():
                yield f"the ZIP's {name} is not the build's"
        else:
            yield from text_faults(name, data, most_lines, most_columns, said)
    with tempfile.TemporaryDirectory() as other_build:
        subprocess.run([os.path.join(ROOT, "scripts/build-dos"), other_build], check=True,
                       stdout=subprocess.DEVNULL, timeout=240)
        if open(os.path.join(other_build, "PWORM.ZIP"), "rb").read() != \
                open(os.path.join(dos_build, "PWORM.ZIP"), "rb").read():
            yield "a second build packs other bytes"


def main():
    found = list(faults(sys.argv[1]))
    print("\n".join(found))
    if found:
        sys.exit(f"{len(found)} faults in PWORM.ZIP")


main()
