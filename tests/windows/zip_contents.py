#!/usr/bin/env python3
"""plasmaworm-windows.zip as a player gets it: the programs, the core and its
description, README.txt and LICENSE.txt in CR LF (the licences of the
libraries linked in among them), every program needing no DLL beyond
Windows' own, and the same bytes when it is made again.
    zip_contents.py ZIP OBJDUMP MAKE_ZIP SOURCE_DIR README LICENCES_DIR"""
import os
import subprocess
import sys
import tempfile
import zipfile

NAMES = ["plasmaworm.exe", "plasmaworm-replay.exe", "plasmaworm_libretro.dll",
         "plasmaworm_libretro.info", "README.txt", "LICENSE.txt"]
# What every Windows since 7 has in System32.
WINDOWS_DLLS = {"advapi32.dll", "gdi32.dll", "imm32.dll", "kernel32.dll", "msvcrt.dll", "ole32.dll",
                "oleaut32.dll", "setupapi.dll", "shell32.dll", "user32.dll", "version.dll",
                "winmm.dll"}


def main(archive, objdump, make_zip, source, readme, licences):
    failures = []
    with zipfile.ZipFile(archive) as unpacked, tempfile.TemporaryDirectory() as work:
        names = [name.removeprefix("plasmaworm/") for name in unpacked.namelist()]
        if names != NAMES:
            failures.append(f"the ZIP holds {names}, not {NAMES}")
        unpacked.extractall(work)
        folder = os.path.join(work, "plasmaworm")
        for text in ("README.txt", "LICENSE.txt"):
            data = open(os.path.join(folder, text), "rb").read()
            if data.count(b"\n") != data.count(b"\r\n") or not data:
                failures.append(f"{text} is not in CR LF")
        licence = open(os.path.join(folder, "LICENSE.txt"), encoding="utf-8").read()
        for library in ("libsdl2", "zlib", "libpng1.6", "giflib", "libwebp", "libinih", "libsodium",
                        "mingw-w64", "gcc-mingw-w64"):
            if f"\r\n{library}\r\n" not in licence:
                failures.append(f"LICENSE.txt has no notice of {library}")
        for program in NAMES[:3]:
            dump = subprocess.run([objdump, "-p", os.path.join(folder, program)],
                                  capture_output=True, text=True, check=True).stdout
            needed = {line.split(":")[1].strip().lower() for line in dump.splitlines()
                      if "DLL Name:" in line}
            if needed - WINDOWS_DLLS:
                failures.append(f"{program} needs {sorted(needed - WINDOWS_DLLS)}")
            if program == "plasmaworm.exe" and "Windows GUI" not in dump:
                failures.append("plasmaworm.exe is not of the GUI subsystem")
        again = os.path.join(work, "again.zip")
        programs = [os.path.join(folder, name) for name in NAMES[:4]]
        subprocess.run([sys.executable, make_zip, again, source, readme,
                        os.path.join(source, "LICENSE"), licences] + programs, check=True)
        if open(again, "rb").read() != open(archive, "rb").read():
            failures.append("made again, the ZIP is other bytes")
    for failure in failures:
        print("FAILED:", failure)
    if not failures:
        print("the ZIP holds what it should, and is made again to the same bytes")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main(*sys.argv[1:])
