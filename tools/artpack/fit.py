#!/usr/bin/env python3
"""Checks that the table screen, laid out from the art sizes, fits every device preset.

Works in art pixels (app lengths divided by the art scale). Text labels are estimated
from the Open Sans metrics (line height 1.362 em, digits 0.572 em) plus the label's
8 x 6 padding. Prints the placed boxes of the tightest preset and exits non-zero on an
overlap or on anything outside the app area."""
import json, math, os, sys
from sizes import SIZES

HERE = os.path.dirname(os.path.abspath(__file__))
STYLES = os.path.join(HERE, "..", "..", "assets", "styles")

# name, class, os, app short side and long side in pixels (top bar taken off), margin
PRESETS = [
    ("phone-ios-1x", "phone", "iOS", 300, 480, 16),
    ("phone-ios-2x", "phone", "iOS", 600, 960, 32),
    ("phone-ios-2x-tall", "phone", "iOS", 600, 1136, 32),
    ("phone-android", "phone", "android", 680, 1280, 36),
    ("tablet-ios-1x", "tablet", "iOS", 748, 1024, 24),
    ("tablet-ios-2x", "tablet", "iOS", 1496, 2048, 49),
    ("tablet-android", "tablet", "android", 760, 1280, 26),
]


def label(style, text, scale=1.0):
    """Estimated (width, height) of a label of digits or short text."""
    size = style["size"]
    w = len(text) * 0.572 * size * (1.06 if style["bold"] else 1.0)
    return ((w + 8) * scale, (1.362 * size + 6) * scale)


class Boxes:
    def __init__(self):
        self.items = []

    def add(self, name, x, y, w, h, may_overlap=()):
        self.items.append((name, x, y, w, h, set(may_overlap)))

    def check(self, app_w, app_h):
        faults = []
        for n, x, y, w, h, _ in self.items:
            if x < -0.5 or y < -0.5 or x + w > app_w + 0.5 or y + h > app_h + 0.5:
                faults.append(f"{n} ({x:.0f},{y:.0f} {w:.0f}x{h:.0f}) leaves the app area")
        for i, a in enumerate(self.items):
            for b in self.items[i + 1:]:
                if b[0] in a[5] or a[0] in b[5] or "*" in a[5] or "*" in b[5]:
                    continue
                if a[1] < b[1] + b[3] and b[1] < a[1] + a[3] and a[2] < b[2] + b[4] and b[2] < a[2] + a[4]:
                    faults.append(f"{a[0]} overlaps {b[0]}")
        return faults


def cells(ox, oy, w, h):
    """Box of the cells c0..c1, r0..r1 of a grid with 1 px gaps whose origin is (ox, oy)."""
    return lambda c0, r0, c1, r1: (ox + c0 * (w + 1), oy + r0 * (h + 1),
                                   (c1 - c0 + 1) * (w + 1) - 1, (r1 - r0 + 1) * (h + 1) - 1)


def add_traditional(b, ox, oy, w, h):
    """The occupied blocks of the traditional table and the f-block rows."""
    C = cells(ox, oy, w, h)
    for nm, c in (("H", (0, 0, 0, 0)), ("He", (17, 0, 17, 0)), ("groups 1-2", (0, 1, 1, 2)),
                  ("groups 13-18", (12, 1, 17, 2)), ("periods 4-6", (0, 3, 17, 5)),
                  ("period 7", (0, 6, 15, 6))):
        b.add(nm, *C(*c))
    b.add("f-block", ox + 2.5 * w, oy + math.floor(9.5 * h) + 9 - 2 * h - 1, 14 * (w + 1) - 1, 2 * h + 1)
    return C


def label_row(b, nm, C, c0, c1, row, top, height, w):
    """A row of labels over the columns c0..c1, glyph area only (the 3 px padding left out)."""
    x, _, wd, _ = C(c0, row, c1, row)
    b.add(nm, x, top + 3, wd, height - 6)


def phone(p, st):
    name, _, os_, short, long_, margin = p
    s = short / 600.0
    L, S, m = long_ / s, 600.0, margin / s
    a = SIZES["phone"]
    w, h = a["faceA"]
    gl = label(st["labelPeriodGroupBlack"], "18")
    pl = label(st["labelPeriodGroupBlack"], "7")
    capPw, capPh = a["labelPeriods"]
    bsx = capPw + 0.4 * m + pl[0] + 0.1 * m
    bsy = gl[1] + 0.1 * m
    cw, ch = bsx + 18 * w + 17, bsy + math.floor(9.5 * h) + 9
    cx, cy = L / 2 - cw / 2, S / 2 - ch / 2
    b = Boxes()
    ox, oy = cx + bsx, cy + bsy
    C = add_traditional(b, ox, oy, w, h)
    on_row = lambda r: oy + r * (h + 1) - gl[1] - 0.1 * m + 5
    label_row(b, "group 1 label", C, 0, 0, 0, on_row(0), gl[1], w)
    label_row(b, "group 18 label", C, 17, 17, 0, cy + 5, gl[1], w)
    label_row(b, "group 2 label", C, 1, 1, 1, on_row(1), gl[1], w)
    label_row(b, "group 13-17 labels", C, 12, 16, 1, on_row(1), gl[1], w)
    label_row(b, "group 3-12 labels", C, 2, 11, 3, on_row(3), gl[1], w)
    b.add("period labels", cx + capPw + 0.4 * m, oy, pl[0], 7 * (h + 1))
    l14x = ox + 13 * (w + 1) + w / 2 - gl[0] / 2
    gw, gh = a["labelGroups"]
    b.add("labelGroups", l14x + gl[0] / 2, on_row(1) - gh - 0.3 * m, gw, gh)
    b.add("labelPeriods", cx, oy + 2 * (h + 1) + pl[1] / 2 + (h - pl[1]) / 2, capPw, capPh)
    bw = a["iconButton"]
    vis = 0.21 * bw  # transparent shadow room around the visible button
    for i, nm in enumerate(("settings", "instructions", "about")):
        y = S - bw - i * 0.65 * bw
        b.add("button " + nm, L - bw + vis, y + vis, bw - 2 * vis, bw - 2 * vis)
    lw, lh = a["legendState"]
    b.add("legendState", 0.3 * m, S - lh - 0.3 * m, lw, lh)
    gw, gh = a["legend"]
    b.add("legend", ox + w + 2.3 * m, 0.3 * m, gw, gh)
    bW, bH = a["faceB"]
    b.add("drag tile on H", ox + w / 2 - bW / 2 - a["padB"], oy + h / 2 - bH / 2 - a["padB"],
          bW + 2 * a["padB"], bH + 2 * a["padB"], {"*"})  # it lies on the table by design
    return b.check(L, S), (cx, cy, cw, ch)


def tablet(p, st, expanded):
    name, _, os_, short, long_, margin = p
    s = short / 1496.0
    L, S, m = long_ / s, 1496.0, margin / s
    a = SIZES["tablet"]
    w, h = a["faceB"]
    ws, hs = a["faceA"]
    num = label(st["labelPeriodGroupBlack"], "18", 0.9)
    red = label(st["labelPeriodGroupRed"], "8B", 0.9)
    pl = label(st["labelPeriodGroupBlack"], "7", 0.9)
    capPw, capPh = a["labelPeriods"]
    bsx = capPw + pl[0] + 0.8 * m
    bsy = num[1] + red[1]
    cw, ch = bsx + 18 * w + 17, bsy + math.floor(9.5 * h) + 9
    cx, cy = L / 2 - cw / 2, S - ch - m
    b = Boxes()
    bw = a["iconButton"]
    vis = 0.21 * bw
    for i, nm in enumerate(("settings", "instructions", "about")):
        b.add("button " + nm, L - bw - i * 0.9 * bw + vis, m - 0.2 * bw + vis, bw - 2 * vis, bw - 2 * vis)
    cW, cH = a["faceC"][0] + 2 * a["padC"], a["faceC"][1] + 2 * a["padC"]
    ox, oy = cx + bsx, cy + bsy
    tx = ox + 2 * (w + 1) + m
    b.add("large tile", tx, 0, cW, cH)
    lf = 0.98 if os_ == "iOS" else 1.0  # the iOS tablet draws the classification legend smaller
    gw, gh = a["legend"]
    lx = tx + cW + m
    b.add("legend", lx, 0.6 * m, gw * lf, gh * lf)
    sw, sh = a["legendState"]
    b.add("legendState", lx + gw * lf + m, 0.6 * m, sw, sh)
    pair = red[1] + num[1] - 0.1 * m
    if not expanded:
        C = add_traditional(b, ox, oy, w, h)
        on_row = lambda r: oy + r * (h + 1) - pair
        label_row(b, "group 1 labels", C, 0, 0, 0, on_row(0), pair, w)
        label_row(b, "group 18 labels", C, 17, 17, 0, on_row(0), pair, w)
        label_row(b, "group 2 labels", C, 1, 1, 1, on_row(1), pair, w)
        label_row(b, "group 13-17 labels", C, 12, 16, 1, on_row(1), pair, w)
        label_row(b, "group 3-12 labels", C, 2, 11, 3, on_row(3), pair, w)
        gw2, gh2 = a["labelGroups"]
        b.add("labelGroups", ox + 14 * (w + 1) + w / 2 - gw2 / 2, on_row(1) - 0.3 * m - gh2, gw2, gh2)
        b.add("labelPeriods", cx, oy + 2 * (h + 1) + h / 2, capPw, capPh)
        b.add("period labels", ox - pl[0] - 0.3 * m, oy, pl[0], 7 * (h + 1))
    else:
        mx = round(bsx + ws / 4) if os_ == "iOS" else round(bsx - ws)
        mh = 7 * hs + 6
        x0, y0 = cx + mx, cy + S * 0.5 - mh / 2
        b.add("expanded table", x0, y0, 32 * ws + 31, mh)
        b.add("expanded group labels", x0, y0 - pair, 32 * ws + 31, pair - 3)
        plx = x0 - pl[0] - 0.3 * m
        b.add("expanded period labels", plx, y0, pl[0], 7 * (hs + 1))
        cwm, chm = a["labelPeriodsMini"]
        b.add("labelPeriodsMini", plx - cwm - 0.5 * m, y0 + 2 * (hs + 1), cwm, chm)
    return b.check(L, S), (cx, cy, cw, ch)


def main():
    st = {d: json.load(open(os.path.join(STYLES, d + ".json")))["styles"] for d in ("phone", "tablet")}
    faults = []
    for p in PRESETS:
        runs = [(False, phone(p, st["phone"]))] if p[1] == "phone" else \
               [(e, tablet(p, st["tablet"], e)) for e in (False, True)]
        for expanded, (f, c) in runs:
            tag = p[0] + (" expanded" if expanded else "")
            print(f"{tag:28s} table container at ({c[0]:.0f},{c[1]:.0f}) size {c[2]:.0f}x{c[3]:.0f} art px"
                  + ("" if not f else "  FAULTS: " + "; ".join(f)))
            faults += [tag + ": " + x for x in f]
    if faults:
        sys.exit("fit: " + str(len(faults)) + " fault(s)")
    print("fit: every preset fits")


if __name__ == "__main__":
    main()
