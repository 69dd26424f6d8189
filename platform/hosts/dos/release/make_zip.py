#!/usr/bin/env python3
"""Packs the game as a DOS player gets it: each file under its own name, the
text files with CR LF, every entry made on DOS and dated the same fixed
moment, so that two builds of the same sources give the same bytes.

  make_zip.py ZIP FILE...
"""
import os
import sys
import zipfile

# The date and time every entry carries, whenever the build runs.
RELEASE_MOMENT = (2026, 1, 1, 0, 0, 0)
TEXT_ENDINGS = (".TXT", ".DIZ")
MADE_ON_DOS = 0
DOS_ARCHIVE_ATTRIBUTE = 0x20
TEXT_FILE = 1  # for unzip -a and its kind


def main():
    target, *files = sys.argv[1:]
    with zipfile.ZipFile(target + ".part", "w") as archive:
        for path in files:
            name = os.path.basename(path)
            data = open(path, "rb").read()
            entry = zipfile.ZipInfo(name, RELEASE_MOMENT)
            if name.endswith(TEXT_ENDINGS):
                data = data.replace(b"\n", b"\r\n")
                entry.internal_attr = TEXT_FILE
            entry.create_system = MADE_ON_DOS
            entry.external_attr = DOS_ARCHIVE_ATTRIBUTE
            entry.compress_type = zipfile.ZIP_DEFLATED
            archive.writestr(entry, data, compresslevel=9)
    os.replace(target + ".part", target)


main()
