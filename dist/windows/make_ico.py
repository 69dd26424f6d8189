#!/usr/bin/env python3
"""Makes the Windows icon from the desktop's PNG icons: an ICO file holding
each PNG as it is (Windows Vista and later read PNG entries).
    make_ico.py OUT.ico ICON.png..."""
import struct
import sys


def main(out, pngs):
    images = [open(name, "rb").read() for name in pngs]
    offset = 6 + 16 * len(images)
    header = struct.pack("<HHH", 0, 1, len(images))
    entries = b""
    for data in images:
        width, height = struct.unpack(">II", data[16:24])
        # 256 is written as 0.
        entries += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(out, "wb") as ico:
        ico.write(header + entries + b"".join(images))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2:])
