#!/usr/bin/env python3
"""Splits the art pack for the browser into one shared part and one part per device class,
with the fonts cut down to the characters the app can show, and packs each part as a data
file of emscripten's file packager.

usage: split_pack.py SOURCE_ROOT PACK_DIR OUT_DIR FILE_PACKAGER WEB_DIR

OUT_DIR/shared, OUT_DIR/phone and OUT_DIR/tablet are the three parts, each a tree mounted at
/pack: a device class's art and text styles in its own part, everything else (fonts, sounds,
icon, package descriptor, configuration) in the shared one. OUT_DIR/as-phone and
OUT_DIR/as-tablet are the pack as one device of that class sees it (shared and its own part
together), for the desktop program to be run on. WEB_DIR gets periodic-table-shared.data,
periodic-table-phone.data and periodic-table-tablet.data; OUT_DIR/pack-loader.js is the
loader the program is linked with: it mounts the shared part and the part of the class the
page chose (Module.ptArt), and keeps a loader a class (Module.ptArtLoaders) for the program
to mount another class's part later. OUT_DIR/characters.txt lists the characters the fonts keep.

The fonts keep printable ASCII (what can be typed and what the element table and the texts
are written in) and every other character written in the system's sources, literally or as
a \\u escape. The outlines, advances and kerning of the kept characters are the fonts' own:
only glyphs nobody shows and the hinting (which the rasteriser does not read) are dropped.
Needs fontTools (Debian's python3-fonttools).
"""
import os
import re
import shutil
import subprocess
import sys
from pathlib import Path

from fontTools import subset
from fontTools.ttLib import TTFont

DEVICE_CLASSES = ["phone", "tablet"]
# Where the app's own texts are written: the system's folders, the runtime (its demo scene
# and overlays) and the text styles.
TEXT_FOLDERS = ["app", "table", "popups", "state", "tiles", "ui", "data", "analytics", "main",
                "runtime", "assets/styles"]
TEXT_SUFFIXES = {".cpp", ".h", ".json"}
LEFT_OUT = {".stamp"}
ESCAPE = re.compile(r"\\u([0-9A-Fa-f]{4})|\\U([0-9A-Fa-f]{8})")


def shown_characters(root):
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for folder in TEXT_FOLDERS:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in TEXT_SUFFIXES or not path.is_file():
                continue
            text = path.read_text(encoding="utf-8")
            chars.update(c for c in text if ord(c) > 0x7E)
            for m in ESCAPE.finditer(text):
                chars.add(chr(int(m.group(1) or m.group(2), 16)))
    # Control characters and the byte-order mark are never drawn.
    return sorted(c for c in chars if ord(c) >= 0x20 and not 0x7F <= ord(c) < 0xA0 and c != "\ufeff")


def part_of(relative):
    """The device class a pack file belongs to, or "shared"."""
    parts = relative.parts
    for cls in DEVICE_CLASSES:
        if parts[0] == "art" and parts[-1].startswith(cls + "_"):
            return cls
        if parts[0] == "styles" and parts[-1] == cls + ".json":
            return cls
    return "shared"


def subset_font(source, target, chars):
    options = subset.Options()
    options.hinting = False
    options.notdef_outline = True  # a character no face has still draws the face's own box
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.glyph_names = True
    font = TTFont(source)
    cutter = subset.Subsetter(options)
    cutter.populate(text="".join(chars))
    cutter.subset(font)
    font.save(target)


def outline(font, glyph):
    g = font["glyf"][glyph]
    coordinates, ends, flags = g.getCoordinates(font["glyf"])
    return list(coordinates), list(ends), [f & 1 for f in flags], font["hmtx"][glyph]


def check_font(source, target, chars):
    """Every kept character maps to a glyph with the original's outline and metrics."""
    before, after = TTFont(source), TTFont(target)
    cmap_before, cmap_after = before.getBestCmap(), after.getBestCmap()
    for c in chars:
        glyph = cmap_before.get(ord(c))
        if glyph is None:
            continue
        kept = cmap_after.get(ord(c))
        if kept is None or outline(before, glyph) != outline(after, kept):
            sys.exit(f"split_pack.py: {target.name} draws U+{ord(c):04X} differently")
    metrics = lambda f: (f["head"].unitsPerEm, f["hhea"].ascent, f["hhea"].descent, f["hhea"].lineGap)
    if metrics(before) != metrics(after):
        sys.exit(f"split_pack.py: {target.name} changed its line metrics")


# The loader goes into the program's script (--pre-js), where Module stands: "--from-emcc"
# leaves out the loader's own declaration of it, which would hide it inside a function.
def package(file_packager, web, out, part):
    data = f"periodic-table-{part}.data"
    loader = out / f"load-{part}.js"
    run = subprocess.run([file_packager, data, "--preload", f"{out / part}@/pack", f"--js-output={loader}",
                          "--no-node", "--from-emcc"], cwd=web, capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit(f"split_pack.py: the file packager failed on {part}:\n{run.stderr}")
    return loader.read_text(encoding="utf-8")


def main():
    if len(sys.argv) != 6:
        sys.exit(__doc__)
    root, pack, out, web = (Path(a).resolve() for a in (sys.argv[1:4] + sys.argv[5:6]))
    file_packager = sys.argv[4]
    if out.exists():
        shutil.rmtree(out)
    for part in ["shared"] + DEVICE_CLASSES:
        (out / part).mkdir(parents=True)

    chars = shown_characters(root)
    (out / "characters.txt").write_text("".join(chars) + "\n", encoding="utf-8")
    for path in sorted(pack.rglob("*")):
        relative = path.relative_to(pack)
        if not path.is_file() or path.name in LEFT_OUT or path.name.startswith("contact_"):
            continue
        target = out / part_of(relative) / relative
        target.parent.mkdir(parents=True, exist_ok=True)
        if relative.parts[0] == "fonts" and path.suffix == ".ttf":
            subset_font(path, target, chars)
            check_font(path, target, chars)
        else:
            shutil.copyfile(path, target)

    for cls in DEVICE_CLASSES:
        shutil.copytree(out / "shared", out / f"as-{cls}")
        shutil.copytree(out / cls, out / f"as-{cls}", dirs_exist_ok=True)

    web.mkdir(parents=True, exist_ok=True)
    loader = ["// The pack: the shared part always, the device class's part the page chose; the\n"
              "// program loads another class's itself when the screen has changed since.\n",
              package(file_packager, web, out, "shared"), "Module['ptArtLoaders'] = {\n"]
    for cls in DEVICE_CLASSES:
        loader.append(f"'{cls}': function() {{\n{package(file_packager, web, out, cls)}\n}},\n")
    loader.append("};\nif (Module['ptArtLoaders'][Module['ptArt']]) Module['ptArtLoaders'][Module['ptArt']]();\n")
    (out / "pack-loader.js").write_text("".join(loader), encoding="utf-8")
    size = lambda part: sum(f.stat().st_size for f in (out / part).rglob("*") if f.is_file())
    print("split_pack: " + ", ".join(f"{part} {size(part)} bytes" for part in ["shared"] + DEVICE_CLASSES) +
          f"; fonts keep {len(chars)} characters")


if __name__ == "__main__":
    main()
