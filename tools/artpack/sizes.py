"""Art sizes of the two device sets, in art pixels (phone art for a 600 x 960 app area,
tablet art for 1496 x 2048). The generator draws from these numbers and fit.py checks
that the table screen laid out from them fits every device preset."""

PHONE = {
    "short": 600, "long": 960,
    "faceA": (46, 50), "faceB": (74, 80), "faceC": (420, 456),
    "padA": 6, "padB": 10, "padC": 18,          # shadow padding around a face
    "radius": {"A": 5, "B": 7, "C": 16},
    "iconButton": 90,                            # A_FFFFFFshadow / A_FFFFFFdown, square
    "icon": 40,
    "legend": (430, 176), "legendState": (170, 146),
    "windowSettings": (880, 540), "windowAbout": (760, 500), "windowShare": (640, 460),
    "windowInstructions": (880, 540), "windowAlert": (520, 320),
    "ok": (150, 56), "radio": 32, "check": 32,
    "shareButton": 160, "hsButton": (200, 44), "link": 36,
    "processingWhite": (792, 335), "processing": (320, 50),
    "labelGroups": (74, 24), "labelPeriods": (24, 74),
    "lewisDot": 12,
    "background": (1140, 600),                   # wide enough for the tall phones
    "defaultLoad": (960, 600),                   # the start-up stretches it to the app area
    "text": 1.0,                                 # text size factor of drawn captions
}

TABLET = {
    "short": 1496, "long": 2048,
    "faceA": (56, 60), "faceB": (100, 100), "faceC": (600, 620),
    "padA": 8, "padB": 12, "padC": 24,
    "radius": {"A": 6, "B": 9, "C": 22},
    "iconButton": 124,
    "icon": 56,
    "legend": (400, 360), "legendState": (150, 250),
    "windowSettings": (1480, 1000), "windowAbout": (1200, 820), "windowShare": (1000, 720),
    "windowInstructions": (1480, 1000), "windowAlert": (1100, 600),
    "ok": (220, 80), "radio": 44, "check": 44,
    "shareButton": 240, "hsButton": (300, 64), "link": 52,
    "processingWhite": (400, 300), "processing": (440, 70),
    "labelGroups": (104, 34), "labelPeriods": (34, 104),
    "labelGroupsMini": (90, 30), "labelPeriodsMini": (30, 90),
    "lewisDot": 16,
    "highlightPad": 7,                           # outline frame beyond the tile on each side
    "background": (2520, 1496),                  # covers the wide Android tablet
    "defaultLoad": (2048, 1496),                 # the start-up stretches it to the app area
    "text": 1.5,
}

SIZES = {"phone": PHONE, "tablet": TABLET}
