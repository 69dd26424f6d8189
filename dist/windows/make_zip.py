#!/usr/bin/env python3
"""Makes plasmaworm-windows.zip: the programs as built, README.txt and
LICENSE.txt in CR LF, every entry dated by the source's last commit (or
SOURCE_DATE_EPOCH), in a fixed order, so that two builds of one commit give
the same bytes.
    make_zip.py OUT.zip SOURCE_DIR README.txt LICENSE LICENCES_DIR FILE..."""
import os
import subprocess
import sys
import time
import zipfile

# The libraries the programs link, as the licence file names them, in the
# order LICENSE.txt gives them.
LINKED = ["libsdl2", "zlib", "libpng1.6", "giflib", "libwebp", "libinih", "libsodium",
          "nlohmann-json3", "mingw-w64", "gcc-mingw-w64"]


def crlf(text):
    return text.replace("\r\n", "\n").replace("\n", "\r\n").encode("utf-8")


def licence_text(licence, folder):
    parts = ["plasmaworm\n==========\n\n" + open(licence, encoding="utf-8").read()]
    for name in LINKED:
        notice = open(os.path.join(folder, name), encoding="utf-8", errors="replace").read()
        parts.append(f"{name}\n{'=' * len(name)}\n\n{notice}")
    header = ("plasmaworm for Windows is built with these libraries linked in; each\n"
              "one's licence follows the game's own.\n\n")
    return header + "\n\n".join(parts)


def source_date(source):
    if "SOURCE_DATE_EPOCH" in os.environ:
        return int(os.environ["SOURCE_DATE_EPOCH"])
    found = subprocess.run(["git", "-C", source, "log", "-1", "--format=%ct"],
                           capture_output=True, text=True, check=False)
    return int(found.stdout) if found.returncode == 0 and found.stdout.strip() else 0


def main(out, source, readme, licence, folder, files):
    stamp = time.gmtime(source_date(source))[:6]
    stamp = max(stamp, (1980, 1, 1, 0, 0, 0))
    entries = [(os.path.basename(f), open(f, "rb").read()) for f in files]
    entries.append(("README.txt", crlf(open(readme, encoding="utf-8").read())))
    entries.append(("LICENSE.txt", crlf(licence_text(licence, folder))))
    with zipfile.ZipFile(out + ".part", "w", zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
        for name, data in entries:
            info = zipfile.ZipInfo("plasmaworm/" + name, stamp)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.create_system = 0  # made on "MS-DOS": no Unix modes to vary
            archive.writestr(info, data)
    os.replace(out + ".part", out)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5], sys.argv[6:])
