#!/usr/bin/env python3
"""Writes the browser build's page around the compiled program.

usage: package.py PAGE_SOURCES PACK_DIR ICON_DIR WEB_DIR

Fills the app's name (from the pack's package descriptor), its description and the sizes of
the first download into index.html and the web app manifest, copies the icons (192, 512 and
maskable, from ICON_DIR/web), lists the screenshots the build drew into WEB_DIR
(screenshot-*.png) in the manifest, and writes the service worker with the list of files it
keeps (the shared ones, and those of the device class it is registered for) and a cache name
made from their digest, so every build that changes a file is a new offline copy. Last, each
file that gzip makes smaller gets a gzip copy beside it (name.gz), for the server to send.
The program's files (periodic-table.js, .wasm and the pack's .data files) must already be in
WEB_DIR.
"""
import gzip
import hashlib
import json
import shutil
import struct
import sys
from pathlib import Path

DEVICE_CLASSES = ["phone", "tablet"]
PROGRAM_FILES = ["periodic-table.js", "periodic-table.wasm", "periodic-table-shared.data"]
CLASS_FILES = {cls: f"periodic-table-{cls}.data" for cls in DEVICE_CLASSES}
ICONS = ["icon-192.png", "icon-512.png", "icon-maskable-512.png"]
PAGE_FILES = ["index.html", "manifest.webmanifest"] + ICONS
# The sizes the loading screen counts the first download with: the page takes the program,
# the shared pack and its device class's.
COUNTED = ["periodic-table.wasm", "periodic-table-shared.data"] + list(CLASS_FILES.values())
# Already compressed: gzip would only add its frame.
STORED_AS_IS = {".png", ".gz"}
DESCRIPTION = ("The periodic table of the elements for phones and tablets: every element's "
               "properties, the table coloured by eight of them, and a Lewis dot diagram.")
SCREENSHOT_LABELS = {"screenshot-table.png": "The periodic table on a tablet",
                     "screenshot-tile.png": "An element's large tile on a phone"}


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"package.py: {path} is not a PNG file")
    return struct.unpack(">II", head[16:24])


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    sources, pack, icons, web = (Path(a) for a in sys.argv[1:])
    package = json.loads((pack / "package.json").read_text(encoding="utf-8"))
    name = package["name"]
    for icon in ICONS:
        shutil.copyfile(icons / "web" / icon, web / icon)
    sizes = {}
    for f in COUNTED:
        if not (web / f).is_file():
            sys.exit(f"package.py: {web / f} is missing")
        sizes[f] = (web / f).stat().st_size
    shots = []
    for f, label in SCREENSHOT_LABELS.items():
        if (web / f).is_file():
            width, height = png_size(web / f)
            shots.append({"src": f, "sizes": f"{width}x{height}", "type": "image/png",
                          "form_factor": "wide", "label": label})

    # The texts go into HTML and JSON: escaped for each.
    def html(text):
        return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace('"', "&quot;")
    page = (sources / "index.html").read_text(encoding="utf-8")
    page = (page.replace("@NAME@", html(name)).replace("@DESCRIPTION@", html(DESCRIPTION))
            .replace("@DOWNLOAD_SIZES@", json.dumps(sizes)))
    (web / "index.html").write_text(page, encoding="utf-8")
    manifest = (sources / "manifest.webmanifest").read_text(encoding="utf-8")
    manifest = (manifest.replace('"@NAME@"', json.dumps(name))
                .replace('"@DESCRIPTION@"', json.dumps(DESCRIPTION))
                .replace('"@SCREENSHOTS@"', json.dumps(shots)))
    json.loads(manifest)  # a manifest that is not JSON stops the build here
    (web / "manifest.webmanifest").write_text(manifest, encoding="utf-8")

    digest = hashlib.sha256()
    for f in PROGRAM_FILES + sorted(CLASS_FILES.values()) + PAGE_FILES + [s["src"] for s in shots]:
        path = web / f
        if not path.is_file():
            sys.exit(f"package.py: {path} is missing")
        digest.update(f.encode() + b"\0" + path.read_bytes())
    prefix = package["id"] + "-"
    worker = (sources / "service-worker.js").read_text(encoding="utf-8")
    worker = (worker.replace("@CACHE_NAME@", prefix + digest.hexdigest()[:16])
              .replace("@CACHE_PREFIX@", prefix)
              .replace("@FILES@", json.dumps(["./"] + PAGE_FILES + PROGRAM_FILES + [s["src"] for s in shots]))
              .replace("@CLASS_FILES@", json.dumps(CLASS_FILES)))
    (web / "service-worker.js").write_text(worker, encoding="utf-8")

    for path in sorted(web.iterdir()):
        packed = path.with_name(path.name + ".gz")
        if not path.is_file() or path.suffix in STORED_AS_IS:
            continue
        data = path.read_bytes()
        small = gzip.compress(data, compresslevel=9, mtime=0)
        if len(small) < len(data):
            packed.write_bytes(small)
        elif packed.exists():
            packed.unlink()


if __name__ == "__main__":
    main()
