#!/usr/bin/env python3
"""Writes the browser build's page around the compiled program.

usage: package.py PAGE_SOURCES PACK_DIR WEB_DIR

Fills the app's name (from the pack's package descriptor) into index.html and the web app
manifest, copies the icon, and writes the service worker with the list of files it keeps and
a cache name made from their digest, so every build that changes a file is a new offline copy.
The program's files (periodic-table.js, .wasm, .data) must already be in WEB_DIR.
"""
import hashlib
import json
import shutil
import struct
import sys
from pathlib import Path

PROGRAM_FILES = ["periodic-table.js", "periodic-table.wasm", "periodic-table.data"]
PAGE_FILES = ["index.html", "manifest.webmanifest", "icon.png"]


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"package.py: {path} is not a PNG file")
    return struct.unpack(">II", head[16:24])


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    sources, pack, web = (Path(a) for a in sys.argv[1:])
    package = json.loads((pack / "package.json").read_text(encoding="utf-8"))
    name = package["name"]
    icon = pack / "import_runtime" / "image" / "icon.png"
    width, height = png_size(icon)

    shutil.copyfile(icon, web / "icon.png")
    # The name goes into HTML and JSON: escaped for each.
    html_name = name.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace('"', "&quot;")
    page = (sources / "index.html").read_text(encoding="utf-8").replace("@NAME@", html_name)
    (web / "index.html").write_text(page, encoding="utf-8")
    manifest = (sources / "manifest.webmanifest").read_text(encoding="utf-8")
    manifest = manifest.replace('"@NAME@"', json.dumps(name)).replace("@ICON_SIZE@", f"{width}x{height}")
    json.loads(manifest)  # a manifest that is not JSON stops the build here
    (web / "manifest.webmanifest").write_text(manifest, encoding="utf-8")

    digest = hashlib.sha256()
    for f in PROGRAM_FILES + PAGE_FILES:
        path = web / f
        if not path.is_file():
            sys.exit(f"package.py: {path} is missing")
        digest.update(f.encode() + b"\0" + path.read_bytes())
    prefix = package["id"] + "-"
    worker = (sources / "service-worker.js").read_text(encoding="utf-8")
    worker = (worker.replace("@CACHE_NAME@", prefix + digest.hexdigest()[:16])
              .replace("@CACHE_PREFIX@", prefix)
              .replace("@FILES@", json.dumps(["./"] + PAGE_FILES + PROGRAM_FILES)))
    (web / "service-worker.js").write_text(worker, encoding="utf-8")


if __name__ == "__main__":
    main()
