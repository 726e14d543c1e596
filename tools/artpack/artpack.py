#!/usr/bin/env python3
"""Renders the art and sound pack: every art name of the phone and tablet sets as PNG,
the text styles, the fonts, the two interface sounds, the app icon and the package
descriptor.

  artpack.py OUT_DIR              render the whole pack into OUT_DIR
  artpack.py --contact OUT_DIR    draw contact_phone.png and contact_tablet.png from it
  artpack.py --icons ID OUT_DIR   the app icon for desktops and the web page: the hicolor
                                  theme's sizes and scalable SVG named ID, and the page's
                                  192, 512 and maskable icons

SVG is built from the templates in assets/art/templates (filled with string.Template)
and turned into PNG by rsvg-convert. Standard library only."""
import concurrent.futures, math, os, shutil, string, subprocess, sys, tempfile
from xml.sax.saxutils import escape

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from sizes import SIZES  # noqa: E402
from pngfilter import refilter  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
TEMPLATES = os.path.join(ROOT, "assets", "art", "templates")
FONT_DIR = "/usr/share/fonts/truetype/open-sans"
FONTS = ["OpenSans-Regular.ttf", "OpenSans-Bold.ttf", "OpenSans-Italic.ttf", "OpenSans-BoldItalic.ttf"]

# The 27 colours the colour scales return, and white for the blank place.
FACE_COLOURS = ["64D7AA", "8375BD", "8CE182", "8F9CCD", "9DC0E1", "B9E17D", "BEE6B9", "C3DCE6",
                "C3E1FA", "D5ECEE", "DCBEE1", "DCEB8C", "E6E6E6", "E6FAF0", "F0F0F0", "F55F5F",
                "F8967E", "FAB478", "FAB7A7", "FAC3D2", "FAF091", "FAFFDC", "FECB81", "FEF8C5",
                "FFD773", "FFE6A1", "FFFAB9", "FFFFFF"]
INK, MUTED, ACCENT, ACCENT_DARK, LINE = "2B3A4A", "66768A", "2F6CAD", "1F4F86", "D5DDE6"
STATE = {"Red": "D63B3B", "Blue": "2C6ED5", "Black": "2B2B2B", "Green": "2E9A4A"}  # as the styles


class PackError(Exception):
    pass


def template(name):
    path = os.path.join(TEMPLATES, name + ".svg")
    if not os.path.isfile(path):
        raise PackError(f"missing art template {path}")
    with open(path, encoding="utf-8") as f:
        return string.Template(f.read())


def fill(name, **values):
    try:
        return template(name).substitute(**{k: fmt(v) for k, v in values.items()})
    except KeyError as e:
        raise PackError(f"template {name}.svg needs the value {e}") from None


def fmt(v):
    return f"{v:.2f}".rstrip("0").rstrip(".") if isinstance(v, float) else str(v)


def darker(hex6, f=0.80):
    r, g, b = (int(hex6[i:i + 2], 16) for i in (0, 2, 4))
    return "%02X%02X%02X" % (int(r * f), int(g * f), int(b * f))


def text(x, y, s, size, color=INK, weight="normal", anchor="start", italic=False, opacity=1.0, extra=""):
    style = ' font-style="italic"' if italic else ""
    op = f' fill-opacity="{opacity}"' if opacity != 1.0 else ""
    return (f'<text x="{fmt(float(x))}" y="{fmt(float(y))}" font-family="Open Sans" font-size="{fmt(float(size))}" '
            f'font-weight="{weight}"{style} fill="#{color}"{op} text-anchor="{anchor}"{extra}>{escape(s)}</text>')


def plain(w, h, body, blur=2.0):
    return fill("plain", w=w, h=h, body=body, blur=blur)


# ---------------------------------------------------------------- tiles


def face(w, h, r, colour):
    e = max(1.2, w / 60)
    return fill("face", w=w, h=h, e=e, e2=e / 2, iw=w - e, ih=h - e, r=r, fill=colour, edge=darker(colour, 0.82))


def shadow(fw, fh, pad, r):
    return fill("shadow", w=fw + 2 * pad, h=fh + 2 * pad, fw=fw, fh=fh, x=pad, y=pad + pad * 0.35, r=r,
                blur=pad * 0.42, alpha=0.30)


def outline(w, h, r, stroke, color="2B3A4A"):
    hair = max(1.0, stroke / 3)
    t = stroke + hair / 2
    return fill("outline", w=w, h=h, s=stroke, s2=stroke / 2, iw=w - stroke, ih=h - stroke, r=r, color=color,
                t=t, tw=w - 2 * t, th=h - 2 * t, ri=max(1.0, r - stroke), hair=hair)


def icon_button(S, down):
    """Up and down looks of the three icon buttons: a white rounded key with a soft shadow."""
    v = 0.58 * S
    x = (S - v) / 2
    r = v * 0.22
    if down:
        body = (f'<rect x="{x}" y="{x + 0.03 * S}" width="{v}" height="{v}" rx="{r}" fill="#1B2A3A" fill-opacity="0.22" filter="url(#soft)"/>'
                f'<rect x="{x}" y="{x + 0.015 * S}" width="{v}" height="{v}" rx="{r}" fill="#E3EAF2" stroke="#9FB3C8" stroke-width="{S / 60:.2f}"/>')
    else:
        body = (f'<rect x="{x}" y="{x + 0.06 * S}" width="{v}" height="{v}" rx="{r}" fill="#1B2A3A" fill-opacity="0.30" filter="url(#soft)"/>'
                f'<rect x="{x}" y="{x}" width="{v}" height="{v}" rx="{r}" fill="#FFFFFF" stroke="#C5D1DD" stroke-width="{S / 70:.2f}"/>')
    return plain(S, S, body, blur=S * 0.035)


def icon(kind, s):
    """The four table-screen icons, drawn in a 100 x 100 box and scaled to s."""
    c = "#" + ACCENT
    if kind == "settings":
        pts = []
        for i in range(48):
            a = i / 48 * 2 * math.pi
            rr = 44 if (i // 3) % 2 == 0 else 34
            pts.append(f"{50 + rr * math.cos(a):.2f},{50 + rr * math.sin(a):.2f}")
        body = (f'<polygon points="{" ".join(pts)}" fill="{c}" stroke="{c}" stroke-width="4" stroke-linejoin="round"/>'
                f'<circle cx="50" cy="50" r="14" fill="#FFFFFF"/>')
    elif kind == "instructions":
        body = (f'<circle cx="50" cy="50" r="44" fill="{c}"/>'
                f'<path d="M37 38 Q37 24 50 24 Q64 24 64 37 Q64 46 55 50 Q51 52 51 58 L51 62" fill="none" stroke="#FFFFFF" stroke-width="9" stroke-linecap="round"/>'
                f'<circle cx="51" cy="76" r="5.5" fill="#FFFFFF"/>')
    elif kind == "about":
        body = (f'<circle cx="50" cy="50" r="44" fill="{c}"/>'
                f'<circle cx="50" cy="28" r="6.5" fill="#FFFFFF"/>'
                f'<rect x="44" y="42" width="12" height="36" rx="4" fill="#FFFFFF"/>')
    else:  # share: an arrow leaving a tray
        body = (f'<path d="M22 52 L22 82 L78 82 L78 52" fill="none" stroke="{c}" stroke-width="9" stroke-linecap="round" stroke-linejoin="round"/>'
                f'<path d="M50 62 L50 16 M32 33 L50 15 L68 33" fill="none" stroke="{c}" stroke-width="9" stroke-linecap="round" stroke-linejoin="round"/>')
    return plain(s, s, f'<g transform="scale({s / 100:.4f})">{body}</g>')


# ---------------------------------------------------------------- buttons


def pill(w, h, label, down, size, primary=True):
    r = h / 2
    if primary:
        fillc = "url(#accentDown)" if down else "url(#accent)"
        tc = "FFFFFF"
        stroke = ""
    else:
        fillc = "#E3EAF2" if down else "#F4F7FA"
        tc = ACCENT_DARK
        stroke = f' stroke="#{"9FB3C8" if down else "C5D1DD"}" stroke-width="1.5"'
    off = h * 0.06 if down else 0
    body = ""
    if not down:
        body += f'<rect x="2" y="{h * 0.10:.2f}" width="{w - 4}" height="{h - 4}" rx="{r}" fill="#1B2A3A" fill-opacity="0.20" filter="url(#soft)"/>'
    body += f'<rect x="2" y="{2 + off:.2f}" width="{w - 4}" height="{h - 5}" rx="{r - 2}" fill="{fillc}"{stroke}/>'
    body += text(w / 2, h / 2 + size * 0.36 + off, label, size, tc, "bold", "middle")
    return plain(w, h, body, blur=h * 0.05)


def radio(s, selected):
    c = s / 2
    body = f'<circle cx="{c}" cy="{c}" r="{c - 2}" fill="#FFFFFF" stroke="#{ACCENT if selected else "A9B7C6"}" stroke-width="{s / 12:.2f}"/>'
    if selected:
        body += f'<circle cx="{c}" cy="{c}" r="{s * 0.24:.2f}" fill="#{ACCENT}"/>'
    return plain(s, s, body)


def check(s, checked):
    r = s * 0.18
    if checked:
        body = (f'<rect x="2" y="2" width="{s - 4}" height="{s - 4}" rx="{r}" fill="#{ACCENT}"/>'
                f'<path d="M{s * .25} {s * .52} L{s * .43} {s * .70} L{s * .76} {s * .32}" fill="none" stroke="#FFFFFF" '
                f'stroke-width="{s * .12:.2f}" stroke-linecap="round" stroke-linejoin="round"/>')
    else:
        body = f'<rect x="2" y="2" width="{s - 4}" height="{s - 4}" rx="{r}" fill="#FFFFFF" stroke="#A9B7C6" stroke-width="{s / 14:.2f}"/>'
    return plain(s, s, body)


def share_mark(kind, s, color):
    """Generic channel marks in a 100 box: an envelope, a speech bubble, two people."""
    c = "#" + color
    if kind == "Email":
        return (f'<rect x="14" y="26" width="72" height="50" rx="8" fill="{c}"/>'
                f'<path d="M18 32 L50 56 L82 32" fill="none" stroke="#FFFFFF" stroke-width="6" stroke-linejoin="round"/>')
    if kind == "Twitter":
        return (f'<path d="M18 24 H82 Q88 24 88 30 V62 Q88 68 82 68 H46 L30 82 L32 68 H18 Q12 68 12 62 V30 Q12 24 18 24 Z" fill="{c}"/>'
                f'<circle cx="34" cy="46" r="5" fill="#FFFFFF"/><circle cx="50" cy="46" r="5" fill="#FFFFFF"/><circle cx="66" cy="46" r="5" fill="#FFFFFF"/>')
    return (f'<circle cx="38" cy="36" r="13" fill="{c}"/><path d="M14 80 Q14 56 38 56 Q62 56 62 80 Z" fill="{c}"/>'
            f'<circle cx="66" cy="40" r="11" fill="{c}" fill-opacity="0.7"/><path d="M52 60 Q58 54 66 54 Q86 54 86 78 L64 78 Q64 66 52 60 Z" fill="{c}" fill-opacity="0.7"/>')


def share_button(kind, caption, s, down, ts):
    bg = "E3EAF2" if down else "FFFFFF"
    edge = "9FB3C8" if down else "C5D1DD"
    off = s * 0.02 if down else 0
    body = ""
    if not down:
        body += f'<rect x="{s * .05}" y="{s * .08}" width="{s * .9}" height="{s * .9}" rx="{s * .16}" fill="#1B2A3A" fill-opacity="0.22" filter="url(#soft)"/>'
    body += f'<rect x="{s * .05}" y="{s * .05 + off}" width="{s * .9}" height="{s * .88}" rx="{s * .16}" fill="#{bg}" stroke="#{edge}" stroke-width="{s / 80:.2f}"/>'
    k = s * 0.55 / 100
    body += f'<g transform="translate({s * .225:.2f},{s * .1 + off:.2f}) scale({k:.4f})">{share_mark(kind, s, ACCENT)}</g>'
    body += text(s / 2, s * 0.82 + off, caption, ts, INK, "bold", "middle")
    return plain(s, s, body, blur=s * 0.03)


# ---------------------------------------------------------------- legends

CLASSES = [("F0F0F0", "Hydrogen"), ("FAB478", "Alkali metals"), ("FFD773", "Alkaline earth metals"),
           ("FFFAB9", "Transition metals (incl. La, Ac)"), ("FFE6A1", "Post-transition metals"),
           ("DCBEE1", "Metalloids"), ("FAC3D2", "Other non-metals"), ("BEE6B9", "Halogens"),
           ("C3E1FA", "Noble gases"), ("E6E6E6", "Unknown properties")]
TEMPERATURE = [("9DC0E1", "below \u2212151"), ("D5ECEE", "\u2212151 to \u22121"), ("FAFFDC", "\u22121 to 499"),
               ("FEF8C5", "499 to 999"), ("FAF091", "999 to 1499"), ("FECB81", "1499 to 1999"),
               ("F8967E", "1999 to 3999"), ("F55F5F", "3999 and above"), ("F0F0F0", "no data")]
# The temperature legends in the other two units: the same bands (their limits are kept in
# kelvin by the colour scale), labelled in the unit the user chose.
TEMPERATURE_LIMITS = {"kelvin": ["122.15", "272.15", "772.15", "1272.15", "1772.15", "2272.15", "4272.15"],
                      "farenheit": ["\u2212239.8", "30.2", "930.2", "1830.2", "2730.2", "3630.2", "7230.2"]}
UNIT_MARKS = {"kelvin": "K", "farenheit": "\u00b0F"}


def temperature_entries(limits):
    names = ["below " + limits[0]] + [f"{lo} to {hi}" for lo, hi in zip(limits, limits[1:])]
    names += [limits[-1] + " and above", "no data"]
    return [(colour, name) for (colour, _), name in zip(TEMPERATURE, names)]


LEGENDS = {
    "legendClassify": ("Element classes", CLASSES),
    "legendMeltingPoint": ("Melting point (\u00b0C)", TEMPERATURE),
    "legendBoilingPoint": ("Boiling point (\u00b0C)", TEMPERATURE),
    "legendOutermost": ("Outermost orbital", [("FAB7A7", "s orbital"), ("C3DCE6", "p orbital"),
                                              ("B9E17D", "d orbital"), ("FAF091", "f orbital"), ("F0F0F0", "no data")]),
    "legendIonRadius": ("Ionic radius (pm)", [("FEF8C5", "0 to 50"), ("FAF091", "50 to 75"), ("DCEB8C", "75 to 100"),
                                              ("B9E17D", "100 to 150"), ("8CE182", "150 to 200"),
                                              ("64D7AA", "200 and above"), ("F0F0F0", "no data")]),
    "legendElectronegativity": ("Electronegativity (Pauling)", [
        ("E6FAF0", "below 1"), ("D5ECEE", "1 to 1.5"), ("C3DCE6", "1.5 to 2"), ("9DC0E1", "2 to 2.5"),
        ("8F9CCD", "2.5 to 3"), ("8375BD", "3 and above"), ("F0F0F0", "no data")]),
    "legendIonizationEnergy": ("Ionization energy (kJ/mol)", [
        ("FAFFDC", "below 500"), ("FEF8C5", "500 to 600"), ("FAF091", "600 to 700"), ("FECB81", "700 to 800"),
        ("F8967E", "800 to 1000"), ("F55F5F", "1000 and above"), ("F0F0F0", "no data")]),
}
for _unit, _limits in TEMPERATURE_LIMITS.items():
    for _name, _property in (("legendMeltingPoint", "Melting point"), ("legendBoilingPoint", "Boiling point")):
        LEGENDS[f"{_name}_{_unit}"] = (f"{_property} ({UNIT_MARKS[_unit]})", temperature_entries(_limits))


def swatch(x, y, s, colour):
    return f'<rect x="{x:.2f}" y="{y:.2f}" width="{s:.2f}" height="{s:.2f}" rx="{s * .18:.2f}" fill="#{colour}" stroke="#{darker(colour, .8)}" stroke-width="1"/>'


def card(w, h, title, body, ts):
    return fill("card", w=w, h=h, iw=w - 2, ih=h - 2, r=min(w, h) * 0.06, tx=ts * 0.8, ty=ts * 1.45, ts=ts,
                title=escape(title), body=body)


def legend(dev, title, entries):
    a = SIZES[dev]
    w, h = a["legend"]
    phone = dev == "phone"
    ts = 15 if phone else 22
    cols, rows = (2, 5) if phone else (1, 10)
    top = ts * 2.1
    rh = (h - top - ts * 0.5) / rows
    cw = (w - ts * 1.4) / cols
    sw = rh * 0.72
    fs = 12.5 if phone else 19
    if not phone:
        rh = min(rh, 31.5)
    body = ""
    per = math.ceil(len(entries) / cols)
    for i, (colour, name) in enumerate(entries):
        c, r = divmod(i, per)
        x, y = ts * 0.8 + c * cw, top + r * rh
        body += swatch(x, y + (rh - sw) / 2, sw, colour)
        body += text(x + sw + fs * 0.55, y + rh / 2 + fs * 0.36, name, fs, INK)
    return card(w, h, title, body, ts)


def legend_radius(dev):
    a = SIZES[dev]
    w, h = a["legend"]
    phone = dev == "phone"
    ts, fs = (15, 12.5) if phone else (22, 19)
    top = ts * 2.2
    t = (h - top - fs * 3.2) if phone else 120
    t = min(t, 100 if phone else 120)
    body = text(ts * 0.8, top + fs * 0.9, "Disc size follows the atomic radius", fs, MUTED)
    y0 = top + fs * 1.8
    gap = (w - ts * 1.6 - 4 * t) / 3
    for i, (pm, label) in enumerate([(50, "50 pm"), (150, "150 pm"), (298.6, "298.6 pm"), (None, "no data")]):
        x = ts * 0.8 + i * (t + gap)
        body += swatch(x, y0, t, "E6E6E6" if pm else "F0F0F0")
        if pm:
            d = 0.9 * t * pm / 298.6
            body += f'<circle cx="{x + t / 2:.2f}" cy="{y0 + t / 2:.2f}" r="{d / 2:.2f}" fill="#4F86C6" fill-opacity="0.9"/>'
        body += text(x + t / 2, y0 + t + fs * 1.3, label, fs, INK, anchor="middle")
    return card(w, h, "Atomic radius", body, ts)


def legend_state(dev):
    w, h = SIZES[dev]["legendState"]
    phone = dev == "phone"
    ts, fs = (14, 13.5) if phone else (20, 20)
    top = ts * 2.0
    rh = (h - top - ts * 0.5) / 4
    body = ""
    for i, (sym, col, name) in enumerate([("H", "Red", "Gas"), ("Br", "Blue", "Liquid"), ("C", "Black", "Solid"),
                                          ("Tc", "Green", "Synthetic")]):
        y = top + i * rh + rh / 2 + fs * 0.36
        body += text(ts * 0.8, y, sym, fs * 1.15, STATE[col], "bold")
        body += text(ts * 0.8 + fs * 2.1, y, name, fs, INK)
    return card(w, h, "State at 20 \u00b0C", body, ts)


# ---------------------------------------------------------------- windows


def window(w, h, title, body, dev):
    phone = dev == "phone"
    pad = 0.025 * min(w, h)
    hh = h * (0.14 if phone else 0.12)
    ts = hh * 0.46
    return fill("window", w=w, h=h, px=pad, py=pad * 0.6, pw=w - 2 * pad, ph=h - 2.2 * pad, sy=pad * 1.2,
                r=min(w, h) * 0.045, blur=pad * 0.45, hh=hh + pad * 0.6, tx=w / 2, ty=pad * 0.6 + hh / 2 + ts * 0.36,
                ts=ts, title=escape(title), body=body)


def at(W, H, fx, fy):
    return W / 2 + fx * W, H / 2 + fy * H


def window_settings(dev):
    a = SIZES[dev]
    W, H = a["windowSettings"]
    phone = dev == "phone"
    rs = a["radio"]
    fs = 19 if phone else 27
    hs = 14 if phone else 21
    body = ""

    def caption(fx, fy, s, size=fs, dx=0.0):
        x, y = at(W, H, fx, fy)
        return text(x + rs / 2 + size * 0.5 + dx, y + size * 0.36, s, size, INK)

    def heading(fx, fy, s):
        x, y = at(W, H, fx, fy)
        return text(x - rs / 2, y + hs * 0.36, s.upper(), hs, MUTED, "bold", extra=' letter-spacing="1"')

    c1, c2, ct = (-0.427, -0.177, 0.198) if phone else (-0.43, -0.25, 0.00375)
    rows = [-0.147, -0.030, 0.0863, 0.203] if phone else [-0.165, -0.063, 0.035, 0.139]
    hy = rows[0] - (0.095 if phone else 0.085)
    body += heading(c1, hy, "Colour the table by")
    body += heading(ct, hy, "Temperature")
    left = ["Classification", "Melting point", "Boiling point", "Outermost orbital"]
    right = ["Atomic radius", "Ionic radius", "Electronegativity", "Ionization energy"]
    if not phone:
        left[3] = "Outer orbital"
    for fy, s in zip(rows, left):
        body += caption(c1, fy, s)
    for fy, s in zip(rows, right):
        body += caption(c2, fy, s)
    for fy, s in zip(rows[:3], ["Kelvin (K)", "Celsius (\u00b0C)", "Fahrenheit (\u00b0F)"]):
        body += caption(ct, fy, s)
    # a hairline above the bottom row of controls
    ly = H / 2 + (0.27 if phone else 0.255) * H
    body += f'<line x1="{W * 0.06}" y1="{ly}" x2="{W * 0.94}" y2="{ly}" stroke="#{LINE}" stroke-width="1.5"/>'
    if phone:
        body += caption(0.245, 0.335, "Sound effects")
    else:
        body += caption(-0.00375, 0.3333333, "Sound effects")
        body += heading(0.23, hy, "Table layout")
        body += caption(0.23, -0.165, "Traditional")
        body += caption(0.23, 0.22, "Expanded, 32 columns")
        x, y = at(W, H, 0.23, -0.165)
        body += layout_thumb(x - rs / 2, y + rs * 0.9, W * 0.2, False)
        x, y = at(W, H, 0.23, 0.22)
        body += layout_thumb(x - rs / 2, y - rs * 0.9 - W * 0.2 * 0.28, W * 0.2 * 1.1, True)
    return window(W, H, "Settings", body, dev)


def layout_thumb(x, y, w, expanded):
    """A small schematic of a table layout: grey cells in the shape of the table."""
    cols = 32 if expanded else 18
    c = w / cols
    out = ""
    shape = []
    for r in range(7):
        for k in range(cols):
            if expanded:
                ok = (r == 0 and k in (0, 31)) or (r in (1, 2) and (k < 2 or k >= 26)) or r >= 3 and (r >= 5 or not 2 <= k < 16)
            else:
                ok = (r == 0 and k in (0, 17)) or (r in (1, 2) and (k < 2 or k >= 12)) or r >= 3
            if ok:
                shape.append((k, r))
    if not expanded:
        shape += [(2.5 + k, 7.5 + r) for r in range(2) for k in range(14)]
    for k, r in shape:
        col = "C3DCE6" if (expanded and 2 <= k < 16) or (not expanded and r > 7) else "DCE3EB"
        out += f'<rect x="{x + k * c:.2f}" y="{y + r * c:.2f}" width="{c * .86:.2f}" height="{c * .86:.2f}" rx="{c * .15:.2f}" fill="#{col}"/>'
    return out


def window_about(dev):
    a = SIZES[dev]
    W, H = a["windowAbout"]
    phone = dev == "phone"
    t1, fs = (24, 17) if phone else (38, 26)
    body = text(W / 2, H * 0.30, "Mivo Periodic Table of the Elements", t1, INK, "bold", "middle")
    lines = ["Explore every element and its key properties: drag, flick and tap",
             "across the table, recolour it by eight properties and read the",
             "details on the large tile. A handy reference for science homework."]
    for i, s in enumerate(lines):
        body += text(W / 2, H * 0.30 + t1 * 1.1 + (i + 0.6) * fs * 1.45, s, fs, MUTED, anchor="middle")
    return window(W, H, "About", body, dev)


def window_share(dev):
    a = SIZES[dev]
    W, H = a["windowShare"]
    fs = 19 if dev == "phone" else 28
    b = int(a["shareButton"] * 0.75)
    y = H / 2 - 0.55 * b - fs * 1.0
    body = text(W / 2, y, "Tell a friend about this app", fs, MUTED, anchor="middle")
    return window(W, H, "Share", body, dev)


def gesture_art(kind, s):
    """Small gesture drawings in a 100 box: a finger dot, a marker tile and motion marks."""
    c, m = "#" + ACCENT, "#" + MUTED
    tile = '<rect x="{x}" y="{y}" width="{w}" height="{w}" rx="5" fill="#FFFAB9" stroke="#C9C194" stroke-width="2"/>'
    finger = '<circle cx="{x}" cy="{y}" r="11" fill="{c}" fill-opacity="0.35" stroke="{c}" stroke-width="3"/>'
    grid = "".join(tile.format(x=8 + k * 22, y=58 + r * 22, w=19) for r in range(2) for k in range(4))
    if kind == "drag":
        return (grid + tile.format(x=54, y=30, w=30) + finger.format(x=69, y=45, c=c)
                + f'<path d="M20 28 H44 M36 20 L44 28 L36 36" fill="none" stroke="{m}" stroke-width="3.5" stroke-linecap="round" stroke-linejoin="round"/>')
    if kind == "flick":
        return (grid + tile.format(x=60, y=26, w=30) + finger.format(x=30, y=41, c=c)
                + f'<path d="M44 34 H54 M44 41 H56 M44 48 H54" stroke="{m}" stroke-width="3.5" stroke-linecap="round"/>')
    if kind == "tap":
        return (grid + finger.format(x=41, y=69, c=c)
                + f'<circle cx="41" cy="69" r="20" fill="none" stroke="{c}" stroke-width="2.5" stroke-opacity="0.6"/>')
    if kind == "open":
        return (f'<rect x="18" y="8" width="64" height="70" rx="8" fill="#FFFAB9" stroke="#C9C194" stroke-width="2.5"/>'
                f'<text x="34" y="52" font-family="Open Sans" font-weight="bold" font-size="26" fill="#2B2B2B" text-anchor="middle">Fe</text>'
                f'<rect x="56" y="24" width="20" height="4" rx="2" fill="{m}"/><rect x="56" y="34" width="16" height="4" rx="2" fill="{m}"/>'
                f'<rect x="56" y="44" width="20" height="4" rx="2" fill="{m}"/><rect x="56" y="54" width="14" height="4" rx="2" fill="{m}"/>'
                + finger.format(x=50, y=86, c=c))
    return (grid.replace("#FFFAB9", "#C3E1FA") + tile.format(x=8, y=8, w=40) + tile.format(x=56, y=8, w=40)
            + f'<path d="M28 52 Q50 30 70 52" fill="none" stroke="{c}" stroke-width="3" stroke-dasharray="4 4"/>')


def window_instructions(dev, mini=False):
    a = SIZES[dev]
    W, H = a["windowInstructions"]
    phone = dev == "phone"
    fs = 16 if phone else 24
    steps = [("drag", "Drag the marker", ["across the table to pick", "an element."]),
             ("flick", "Flick it", ["and it glides on, slowing", "down over the tiles."]),
             ("tap", "Tap a tile", ["to jump straight to", "that element."])]
    if phone:
        steps.append(("open", "Tap the marker", ["to open the large tile;", "tap the large tile to close it."]))
    else:
        steps.append(("follow", "Large tile", ["at the top follows your", "selection, flipping to it."]))
    n = len(steps)
    cw = (W * 0.88) / n
    art = min(cw * 0.66, H * 0.30)
    body = ""
    top = H * (0.20 if phone else 0.18)
    for i, (kind, head, lines) in enumerate(steps):
        cx = W * 0.06 + cw * (i + 0.5)
        body += f'<g transform="translate({cx - art / 2:.2f},{top:.2f}) scale({art / 100:.4f})">{gesture_art(kind, 100)}</g>'
        ty = top + art + fs * 1.7
        body += text(cx, ty, head, fs * 1.1, INK, "bold", "middle")
        for j, s in enumerate(lines):
            body += text(cx, ty + (j + 1) * fs * 1.4, s, fs, MUTED, anchor="middle")
    note_y = H / 2 + 0.22 * H
    tip = ("Expanded layout: the lanthanides and actinides sit inside the table, 32 columns wide."
           if mini else "Colourings, units" + ("" if phone else ", layout") + " and sound are in Settings.")
    x0 = W / 2 - 0.15 * W + a["ok"][0] / 2 + fs * 1.2
    if mini:
        body += text(x0, note_y - fs * 0.35, "Expanded layout: lanthanides and actinides", fs, INK, "bold")
        body += text(x0, note_y + fs * 1.15, "sit inside the table, 32 columns wide.", fs, MUTED)
    else:
        body += text(x0, note_y + fs * 0.36, tip, fs, MUTED)
    return window(W, H, "How to use the table", body, dev)


def window_alert(dev):
    W, H = SIZES[dev]["windowAlert"]
    pad = 0.025 * min(W, H)
    r = min(W, H) * 0.045
    body = (f'<rect x="{pad}" y="{pad * 1.2}" width="{W - 2 * pad}" height="{H - 2.2 * pad}" rx="{r}" fill="#0F2236" fill-opacity="0.28" filter="url(#soft)"/>'
            f'<rect x="{pad}" y="{pad * .6}" width="{W - 2 * pad}" height="{H - 2.2 * pad}" rx="{r}" fill="#FFFFFF"/>'
            f'<rect x="{pad + r}" y="{pad * .6}" width="{W - 2 * pad - 2 * r}" height="{H * 0.022:.2f}" fill="#{ACCENT}"/>')
    return plain(W, H, body, blur=pad * 0.45)


# ---------------------------------------------------------------- table screen


def background(dev, art="background"):
    w, h = SIZES[dev][art]
    body = (f'<defs><linearGradient id="bg" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#F8FAFC"/>'
            f'<stop offset="1" stop-color="#E2E9F1"/></linearGradient>'
            f'<radialGradient id="glow" cx="0.5" cy="0.35" r="0.6"><stop offset="0" stop-color="#FFFFFF" stop-opacity="0.7"/>'
            f'<stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></radialGradient></defs>'
            f'<rect width="{w}" height="{h}" fill="url(#bg)"/><rect width="{w}" height="{h}" fill="url(#glow)"/>')
    return plain(w, h, body)


def app_mark(s):
    """The app's mark in a 100 box: a rounded square with a tiny table of coloured cells."""
    cells = ""
    cols = ["FAB478", "FFD773", "FFFAB9", "FFFAB9", "FFFAB9", "FFE6A1", "FAC3D2", "BEE6B9", "C3E1FA"]
    layout = [(0, 0, 0), (8, 0, 8)] + [(k, r, k) for r in (1, 2) for k in (0, 1)] + \
             [(k, r, k) for r in (1, 2) for k in (5, 6, 7, 8)] + [(k, r, k) for r in (3, 4) for k in range(9)]
    for k, r, ci in layout:
        cells += f'<rect x="{14 + k * 8.2:.2f}" y="{26 + r * 9.2:.2f}" width="7" height="8" rx="1.4" fill="#{cols[ci]}"/>'
    return ('<defs><linearGradient id="ig" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#4A93DA"/>'
            '<stop offset="1" stop-color="#27609E"/></linearGradient></defs>'
            '<rect x="2" y="2" width="96" height="96" rx="22" fill="url(#ig)"/>' + cells +
            '<text x="50" y="88" font-family="Open Sans" font-weight="bold" font-size="13" fill="#FFFFFF" text-anchor="middle">Periodic</text>')


def default_load(dev):
    # The start-up stretches the launch picture to the app area, whatever the screen's
    # ratio: it is drawn at the art size, its mark centred, so it is undistorted where the
    # screen has the art's ratio and evenly widened where the screen is wider.
    w, h = SIZES[dev]["defaultLoad"]
    k = SIZES[dev]["short"] / 600
    s = 150 * k
    cx = w / 2
    body = background(dev, "defaultLoad").split(">", 1)[1].rsplit("</svg>", 1)[0]
    body += f'<g transform="translate({cx - s / 2:.2f},{h * 0.26:.2f}) scale({s / 100:.4f})">{app_mark(100)}</g>'
    body += text(cx, h * 0.26 + s + 48 * k, "Periodic Table of the Elements", 30 * k, INK, "bold", "middle")
    body += text(cx, h * 0.26 + s + 84 * k, "Loading\u2026", 18 * k, MUTED, anchor="middle")
    return plain(w, h, body)


def caption_art(w, h, s, size, vertical=False):
    if vertical:
        t = text(0, 0, s, size, MUTED, "bold", "middle", extra=' letter-spacing="1.5"')
        return plain(w, h, f'<g transform="translate({w / 2 + size * 0.36:.2f},{h / 2:.2f}) rotate(-90)">{t}</g>')
    return plain(w, h, text(w / 2, h / 2 + size * 0.36, s, size, MUTED, "bold", "middle", extra=' letter-spacing="1.5"'))


def red_lines(width, height, dark, gap):
    """Bracket joining columns under one red group name, with a gap for the name."""
    col = "A82C22" if dark else "C0392B"
    sw = 2.6 if dark else 1.6
    y = height * 0.5
    x1, x2 = sw, width - sw
    g1, g2 = width / 2 - gap / 2, width / 2 + gap / 2
    d = f"M{x1} {height - 1} L{x1} {y} L{g1} {y} M{g2} {y} L{x2} {y} L{x2} {height - 1}"
    return plain(width, height, f'<path d="{d}" fill="none" stroke="#{col}" stroke-width="{sw}" stroke-linecap="round" stroke-linejoin="round"/>')


def text_piece(w, h, lines, size):
    body = "".join(text(w / 2, (i + 0.5) * h / len(lines) + size * 0.36, s, size, "555555", anchor="middle", italic=False)
                   for i, s in enumerate(lines))
    return plain(w, h, body)


def segment(w, h, part, down):
    """One piece of a row of joined buttons: the outer corners round, the joins square; the
    one-pixel border of neighbours overlaps so the shared edge is drawn once."""
    r = h * 0.28
    fillc = "#D3E0EE" if down else "#F4F7FA"
    stroke = "#7F9BB8" if down else "#A9B9CA"
    x1, x2, y1, y2 = 0.75, w - 0.75, 0.75, h - 0.75
    left = part == "Left"
    right = part == "Right"
    d = (f"M{x1 + (r if left else 0)} {y1} L{x2 - (r if right else 0)} {y1} "
         + (f"A{r} {r} 0 0 1 {x2} {y1 + r} L{x2} {y2 - r} A{r} {r} 0 0 1 {x2 - r} {y2} " if right else f"L{x2} {y2} ")
         + f"L{x1 + (r if left else 0)} {y2} "
         + (f"A{r} {r} 0 0 1 {x1} {y2 - r} L{x1} {y1 + r} A{r} {r} 0 0 1 {x1 + r} {y1} Z" if left else f"L{x1} {y1} Z"))
    return plain(w, h, f'<path d="{d}" fill="{fillc}" stroke="{stroke}" stroke-width="1.5"/>')


def list_row(w, h, look):
    fillc = {"up": "#FFFFFF", "down": "#E3EAF2", "selected": "#D6E6F8"}[look]
    stroke = "#2F6CAD" if look == "selected" else "#C5D1DD"
    body = f'<rect x="1" y="1" width="{w - 2}" height="{h - 2}" rx="{h * 0.16:.2f}" fill="{fillc}" stroke="{stroke}" stroke-width="1.5"/>'
    if look == "selected":
        c = h / 2
        body += f'<path d="M{w - h * 0.78:.2f} {c:.2f} l{h * 0.12:.2f} {h * 0.12:.2f} l{h * 0.24:.2f} {-h * 0.26:.2f}" fill="none" stroke="#2F6CAD" stroke-width="{h * 0.07:.2f}" stroke-linecap="round" stroke-linejoin="round"/>'
    return plain(w, h, body)


def kit_art(dev):
    """The interface kit's own looks (lists, joined buttons, action sheets, plain buttons);
    no screen of the table uses them, the kit's demo view does."""
    phone = dev == "phone"
    out = {}
    bw, bh = (200, 56) if phone else (300, 80)
    out["kitButton_up"] = pill(bw, bh, "", False, 0, primary=False)
    out["kitButton_down"] = pill(bw, bh, "", True, 0, primary=False)
    rw, rh = (300, 56) if phone else (440, 80)
    for look in ("up", "down", "selected"):
        out["listRow_" + look] = list_row(rw, rh, look)
    sw, sh = (150, 52) if phone else (220, 76)
    for look in ("up", "down"):
        for part in ("Left", "Mid", "Right"):
            out[f"segment_{look}{part}"] = segment(sw, sh, part, look == "down")
    aw, ah = SIZES[dev]["background"][0], (300 if phone else 560)
    out["actionSheet"] = plain(aw, ah, f'<rect width="{aw}" height="{ah}" fill="#1B2A3A" fill-opacity="0.92"/>'
                                       f'<rect width="{aw}" height="2" fill="#5F7894"/>')
    pw, ph = (440, 60) if phone else (640, 88)
    out["sheetButton_up"] = pill(pw, ph, "", False, 0, primary=False)
    out["sheetButton_down"] = pill(pw, ph, "", True, 0, primary=False)
    return out


# ---------------------------------------------------------------- the sets


def art_set(dev):
    """Every art name of one device set mapped to its SVG text."""
    a = SIZES[dev]
    phone = dev == "phone"
    out = {}
    for kind in "ABC":
        fw, fh = a["face" + kind]
        for c in FACE_COLOURS:
            out[f"{kind}_{c}"] = face(fw, fh, a["radius"][kind], c)
    (aw, ah), (bw, bh), (cw, ch) = a["faceA"], a["faceB"], a["faceC"]
    R = a["radius"]
    out["A_shadow"] = shadow(aw, ah, a["padA"], R["A"])
    out["B_shadow"] = shadow(bw, bh, a["padB"], R["B"])
    out["C_shadow"] = shadow(cw, ch, a["padC"], R["C"])
    out["B_outline"] = outline(bw, bh, R["B"], 2.5 if phone else 3.5)
    out["C_outline"] = outline(cw, ch, R["C"], 3.5 if phone else 5)
    out["radiusFull"] = plain(200, 200, '<circle cx="100" cy="100" r="98" fill="#4F86C6" fill-opacity="0.9" stroke="#3B6EA8" stroke-width="3"/>')
    d = a["lewisDot"]
    out["lewisDot"] = plain(d, d, f'<circle cx="{d / 2}" cy="{d / 2}" r="{d / 2 - 1}" fill="#2B2B2B"/>')
    out["A_FFFFFFshadow"] = icon_button(a["iconButton"], False)
    out["A_FFFFFFdown"] = icon_button(a["iconButton"], True)
    out["background"] = background(dev)
    out["blackFade"] = plain(64, 64, '<rect width="64" height="64" fill="#0B1520" fill-opacity="0.55"/>')
    out["blackLine"] = plain(3, 2 * ah + 1, f'<rect width="3" height="{2 * ah + 1}" rx="1.5" fill="#2B3A4A"/>')
    out["defaultLoad"] = default_load(dev)
    gw, gh = a["labelGroups"]
    pw, ph = a["labelPeriods"]
    cs = 14 if phone else 21
    out["labelGroups"] = caption_art(gw, gh, "GROUP", cs)
    out["labelPeriods"] = caption_art(pw, ph, "PERIOD", cs, vertical=True)
    out["legendState"] = legend_state(dev)
    for name, (title, entries) in LEGENDS.items():
        out[name] = legend(dev, title, entries)
    out["legendAtomicRadius"] = legend_radius(dev)
    out["windowAbout"] = window_about(dev)
    out["windowAlert"] = window_alert(dev)
    out["windowInstructions"] = window_instructions(dev)
    out["windowSettings"] = window_settings(dev)
    out["windowShare"] = window_share(dev)
    pw_, ph_ = a["processingWhite"]
    out["processingWhite"] = plain(pw_, ph_, f'<rect width="{pw_}" height="{ph_}" rx="{min(pw_, ph_) * 0.05:.2f}" fill="#FFFFFF"/>')
    qw, qh = a["processing"]
    fs = qh * 0.40
    dots = "".join(f'<circle cx="{qh * (0.35 + i * 0.32):.2f}" cy="{qh / 2}" r="{qh * 0.1:.2f}" fill="#{ACCENT}" fill-opacity="{0.35 + i * 0.3:.2f}"/>' for i in range(3))
    out["processing"] = plain(qw, qh, dots + text(qh * 1.25, qh / 2 + fs * 0.36, "Updating the table\u2026", fs, INK, "bold"))
    ow, oh = a["ok"]
    out["ok_up"] = pill(ow, oh, "OK", False, oh * 0.40)
    out["ok_down"] = pill(ow, oh, "OK", True, oh * 0.40)
    out["radio_up"], out["radio_selected"] = radio(a["radio"], False), radio(a["radio"], True)
    out["check_up"], out["check_down"] = check(a["check"], False), check(a["check"], True)
    ss = a["shareButton"]
    for kind, cap in (("Email", "E-mail"), ("Twitter", "Twitter"), ("Facebook", "Facebook")):
        out[f"share{kind}_up"] = share_button(kind, cap, ss, False, ss * 0.11)
        out[f"share{kind}_down"] = share_button(kind, cap, ss, True, ss * 0.11)
    hw, hh = a["hsButton"]
    for name, cap in (("shareHS", "Share this app"), ("moreHS", "More apps"), ("learnHS", "About Mivo")):
        out[name + "_up"] = pill(hw, hh, cap, False, hh * 0.38, primary=name == "shareHS")
        out[name + "_down"] = pill(hw, hh, cap, True, hh * 0.38, primary=name == "shareHS")
    lh = a["link"]
    lf = lh * 0.45
    for name, cap in (("buttonPrivacy", "Privacy policy"), ("buttonTermOfUse", "Terms of use"),
                      ("buttonCopyright", "Copyright")):
        lw = int(len(cap) * lf * 0.56 + lf * 0.8)
        out[name] = plain(lw, lh, text(lw / 2, lh / 2 + lf * 0.36, cap, lf, ACCENT, anchor="middle",
                                       extra=' text-decoration="underline"'))
    dw = int(lf * 1.2)
    out["buttonDash"] = plain(dw, lh, f'<rect x="{dw / 2 - 0.75}" y="{lh * 0.28}" width="1.5" height="{lh * 0.44}" fill="#{LINE}"/>')
    ic = a["icon"]
    for k in ("about", "instructions", "settings", "share"):
        out["icon_" + k] = icon(k, ic)
    sm = 15 if phone else 21
    pw2 = int(cw * 0.42)
    out["C_outermostOrbital"] = text_piece(pw2, int(sm * 1.6), ["Outermost orbital"], sm * 0.92)
    ls = 12 if phone else 17
    out["C_lewisDotLabel"] = text_piece(pw2, int(ls * 3.0), ["Lewis dots not shown", "for transition metals"], ls)
    out["C_lewisDotLabel2"] = text_piece(pw2, int(ls * 1.6), ["Lewis dot diagram"], ls)
    if not phone:
        p = a["highlightPad"]
        for name, (fw, fh), r in (("highlightOutline", a["faceB"], R["B"]), ("highlightOutlineMini", a["faceA"], R["A"])):
            w, h = fw + 2 * p, fh + 2 * p
            out[name] = plain(w, h, f'<rect x="2.5" y="2.5" width="{w - 5}" height="{h - 5}" rx="{r + p - 2}" fill="none" stroke="#1F6FD1" stroke-width="5"/>'
                                    f'<rect x="{p - 1}" y="{p - 1}" width="{fw + 2}" height="{fh + 2}" rx="{r + 1}" fill="none" stroke="#FFFFFF" stroke-width="2"/>')
        gw, gh = a["labelGroupsMini"]
        pw, ph = a["labelPeriodsMini"]
        out["labelGroupsMini"] = caption_art(gw, gh, "GROUP", cs * 0.88)
        out["labelPeriodsMini"] = caption_art(pw, ph, "PERIOD", cs * 0.88, vertical=True)
        ws = a["faceA"][0]
        out["redLinesThin"] = red_lines(2 * (bw + 1) + 8, 18, False, bw * 0.55)
        out["redLinesDark"] = red_lines(2 * (bw + 1) + 8, 18, True, bw * 0.55)
        out["redLines3Light"] = red_lines(14 * (ws + 1) - 1, 18, False, ws * 1.0)
        out["redLines3Dark"] = red_lines(14 * (ws + 1) - 1, 18, True, ws * 1.0)
        out["redLines8Light"] = red_lines(2 * (ws + 1) + 8, 18, False, ws * 0.9)
        out["redLines8Dark"] = red_lines(2 * (ws + 1) + 8, 18, True, ws * 0.9)
        out["windowInstructionsMini"] = window_instructions(dev, mini=True)
    out.update(kit_art(dev))
    return out


# ---------------------------------------------------------------- rendering


def need(tool):
    if shutil.which(tool) is None:
        raise PackError(f"{tool} not found: run scripts/setup (it installs the Debian packages)")


def rsvg(svg_path, png_path):
    r = subprocess.run(["rsvg-convert", "-f", "png", "-o", png_path, svg_path], capture_output=True, text=True)
    if r.returncode != 0:
        raise PackError(f"rsvg-convert failed on {svg_path}: {r.stderr.strip()}")


def render_all(jobs, workdir):
    """jobs: list of (svg text, png path). Renders two at a time (the build machine has two cores)."""
    def one(i_job):
        i, (svg, png) = i_job
        src = os.path.join(workdir, f"{i}.svg")
        with open(src, "w", encoding="utf-8") as f:
            f.write(svg)
        rsvg(src, png)
    with concurrent.futures.ThreadPoolExecutor(max_workers=2) as ex:
        list(ex.map(one, enumerate(jobs)))


def unfilter_all(pngs):
    """Rewrites the pack's pictures with unfiltered rows where that is no larger (smaller
    files that decode faster, the same pixels); two processes, as the rewriting is Python."""
    with concurrent.futures.ProcessPoolExecutor(max_workers=2) as ex:
        list(ex.map(refilter, pngs, chunksize=8))


def build(out):
    for t in ("rsvg-convert", "sox", "lame"):
        need(t)
    for d in ("art", "styles", "fonts", "import_runtime/sound", "import_runtime/image"):
        os.makedirs(os.path.join(out, d), exist_ok=True)
    jobs = []
    for dev in ("phone", "tablet"):
        for name, svg in art_set(dev).items():
            jobs.append((svg, os.path.join(out, "art", f"{dev}_{name}.png")))
    jobs.append((plain(512, 512, f'<g transform="scale(5.12)">{app_mark(100)}</g>'),
                 os.path.join(out, "import_runtime", "image", "icon.png")))
    with tempfile.TemporaryDirectory() as tmp:
        render_all(jobs, tmp)
    unfilter_all([png for _, png in jobs])
    for dev in ("phone", "tablet"):
        src = os.path.join(ROOT, "assets", "styles", dev + ".json")
        if not os.path.isfile(src):
            raise PackError(f"missing text styles {src}")
        shutil.copyfile(src, os.path.join(out, "styles", dev + ".json"))
    src = os.path.join(ROOT, "assets", "package.json")
    if not os.path.isfile(src):
        raise PackError(f"missing package descriptor {src}")
    shutil.copyfile(src, os.path.join(out, "package.json"))
    for f in FONTS:
        src = os.path.join(FONT_DIR, f)
        if not os.path.isfile(src):
            raise PackError(f"missing font {src}: install fonts-open-sans")
        shutil.copyfile(src, os.path.join(out, "fonts", f))
    script = os.path.join(ROOT, "assets", "sound", "make_sounds.sh")
    if not os.path.isfile(script):
        raise PackError(f"missing sound source {script}")
    r = subprocess.run(["sh", script, os.path.join(out, "import_runtime", "sound")], capture_output=True, text=True)
    if r.returncode != 0:
        raise PackError(f"sound build failed: {r.stderr.strip()}")
    print(f"artpack: {len(jobs) - 1} art images, styles, fonts, sounds, icon and package descriptor in {out}")


# ---------------------------------------------------------------- desktop and web icons

HICOLOR_SIZES = [16, 22, 24, 32, 48, 64, 128, 256, 512]


def icons(app_id, out):
    """The app's mark at the hicolor sizes, as scalable SVG, and the web page's icons; the
    maskable one keeps the mark inside the middle 80 % on a full-bleed background."""
    need("rsvg-convert")
    mark = plain(100, 100, app_mark(100))
    jobs = []
    for n in HICOLOR_SIZES:
        folder = os.path.join(out, "hicolor", f"{n}x{n}", "apps")
        os.makedirs(folder, exist_ok=True)
        jobs.append((plain(n, n, f'<g transform="scale({n / 100:.4f})">{app_mark(100)}</g>'),
                     os.path.join(folder, app_id + ".png")))
    web = os.path.join(out, "web")
    os.makedirs(web, exist_ok=True)
    for n in (192, 512):
        jobs.append((plain(n, n, f'<g transform="scale({n / 100:.4f})">{app_mark(100)}</g>'),
                     os.path.join(web, f"icon-{n}.png")))
    jobs.append((plain(512, 512, '<rect width="512" height="512" fill="#27609E"/>'
                       f'<g transform="translate(56,56) scale(4)">{app_mark(100)}</g>'),
                 os.path.join(web, "icon-maskable-512.png")))
    with tempfile.TemporaryDirectory() as tmp:
        render_all(jobs, tmp)
    folder = os.path.join(out, "hicolor", "scalable", "apps")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, app_id + ".svg"), "w", encoding="utf-8") as f:
        f.write(mark)


# ---------------------------------------------------------------- contact sheet


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")


def contact(out):
    need("rsvg-convert")
    for dev, width, maxcell in (("phone", 2400, 900), ("tablet", 3000, 1000)):
        names = list(art_set(dev))
        x = y = row_h = 0
        pad, label_h = 16, 22
        parts = []
        for name in names:
            rel = f"art/{dev}_{name}.png"
            path = os.path.join(out, rel)
            if not os.path.isfile(path):
                raise PackError(f"{path} missing: build the artpack target first")
            w, h = png_size(path)
            k = min(1.0, maxcell / max(w, h))
            if name in ("background", "defaultLoad"):
                k = min(k, 0.5)
            if name.startswith("C_") and len(name) == 8:  # 28 large faces: small on the sheet
                k = min(k, 0.25)
            dw, dh = w * k, h * k
            cw = max(dw, len(name) * 7.2) + pad
            if x + cw > width:
                x, y, row_h = 0, y + row_h, 0
            parts.append(f'<rect x="{x + 4}" y="{y + 4}" width="{cw - 8:.1f}" height="{dh + label_h + 8:.1f}" rx="6" fill="#FFFFFF" stroke="#D5DDE6"/>'
                         f'<image x="{x + 8}" y="{y + 8}" width="{dw:.1f}" height="{dh:.1f}" href="{rel}"/>'
                         + text(x + 8, y + dh + label_h + 2, name + ("" if k == 1 else f" ({k:.2f}x)"), 12, MUTED))
            x += cw
            row_h = max(row_h, dh + label_h + pad)
        height = int(y + row_h + pad)
        svg = (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="{width}" height="{height}">'
               f'<rect width="{width}" height="{height}" fill="#EEF2F6"/>{"".join(parts)}</svg>')
        src = os.path.join(out, f"contact_{dev}.svg")
        with open(src, "w", encoding="utf-8") as f:
            f.write(svg)
        rsvg(src, os.path.join(out, f"contact_{dev}.png"))
        os.remove(src)
        print(f"contact sheet: {out}/contact_{dev}.png ({len(names)} art names)")


def main(argv):
    try:
        if len(argv) == 2:
            build(os.path.abspath(argv[1]))
        elif len(argv) == 3 and argv[1] == "--contact":
            contact(os.path.abspath(argv[2]))
        elif len(argv) == 4 and argv[1] == "--icons":
            icons(argv[2], os.path.abspath(argv[3]))
        else:
            sys.exit(__doc__)
    except PackError as e:
        sys.exit(f"artpack: {e}")


if __name__ == "__main__":
    main(sys.argv)
