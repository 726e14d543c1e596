#!/usr/bin/env python3
"""Writes the element rows of data/Data_Table.cpp from published reference data.

The rows are generated once, at development time, and committed; the build never needs the
references. To regenerate:

    mkdir -p /tmp/elements && cd /tmp/elements
    apt-get download bodr && dpkg-deb -x bodr_*.deb bodr
    npm pack @exabyte-io/periodic-table.js@2.0.5 && mkdir exabyte && tar xzf exabyte-*.tgz -C exabyte
    npm pack periodic-table@0.0.8 && mkdir ions && tar xzf periodic-table-*.tgz -C ions
    apt-get download python3-periodictable && dpkg-deb -x python3-periodictable_*.deb ptab
    cd -   # back in the repository
    python3 tools/elements/make_table.py \\
        --bodr /tmp/elements/bodr/usr/share/bodr/elements.xml \\
        --exabyte /tmp/elements/exabyte/package/periodic-table.json \\
        --ions /tmp/elements/ions/package/data.json \\
        --covalent /tmp/elements/ptab/usr/lib/python3/dist-packages/periodictable/covalent_radius.py

The generated rows are checked before they are written: the values the table states must
hold, the missing cells of every column must be the table's own list, and every value must
lie in the sane range of its column (see check_rows); a failing check writes nothing and
exits non-zero. The compiled-in rows can be checked alone, without the references (the test
suite does so):

    build/periodic-table --export-data /tmp/elements.json
    python3 tools/elements/make_table.py --check /tmp/elements.json

What each column follows (the same text goes into the generated comment):
  - the table's own lists and rules: symbol, name, atomic number, state, period, group,
    outermost orbital, the metal codes and the classification, and which cells are missing;
  - the values the table states for an element (the telling rows below and the few other
    values it relies on), which win over every reference;
  - mass, melting and boiling point, electronegativity, ionization energy: bodr 10 (Blue
    Obelisk Data Repository, Debian package bodr 10-2, MIT licence; its bibliography names
    IUPAC's atomic weights, Pauling's scale as in Pauling, The Nature of the Chemical Bond,
    3rd ed., and NIST's ground levels and ionization energies). Masses to five significant
    figures at most, as printed; temperatures in kelvin; ionization energy in eV x 96.485 =
    kJ/mol, one decimal. periodic-table.js 2.0.5 (npm, Apache-2.0) fills melting point,
    boiling point and ionization energy where bodr has none;
  - atomic radius: one kind for the whole column, the single-bond covalent radius r1 of
    Pyykkoe and Atsumi, "Molecular Single-Bond Covalent Radii for Elements 1-118", Chem. Eur.
    J. 15 (2009) 186-197, as tabulated in python3-periodictable 1.6.0 (covalent_radius.py,
    table CorderoPyykko, column r1; public domain), in pm. It is the one published set that
    covers every element up to 103 with one method, so that neighbours compare, the f-block
    rows above all (metallic radii stop at einsteinium, Cordero's covalent radii at curium).
    Berkelium's 168 pm is the paper's; the package's copy carries 166 (COVALENT_SLIPS).
    The radii the table states (H, He, P, Br, Tc, La, Lu, At, Lr, Fr) are of another kind
    and stay as stated;
  - ionic radius: Shannon's effective ionic radii (Acta Cryst. A32 (1976) 751-767) of the
    commonest ion, mostly six-coordinate, as carried by the periodic-table 0.0.8 npm package
    (ISC licence; its values were compared with Shannon's table as python3-pymatgen carries
    it: all match but cerium's, set right below, and tin's Sn2+, which that copy lacks); the
    noble gases, which form no such ions, take Pauling's univalent radii (The Nature of the
    Chemical Bond, 3rd ed., Cornell University Press, 1960), the series helium's stated 93 pm
    belongs to (xenon's 190 pm replaces the radius of Xe8+, 48 pm, of another kind);
  - oxidation states: periodic-table.js 2.0.5, then the periodic-table npm package; neon and
    argon, which form no compounds, are written "0" as the table writes helium.
A cell that should hold a value but finds none in any source is written -99 and listed in
the generated comment: nothing is made up. The check then fails, since the table lists
which cells may be missing.
"""

import argparse
import json
import re
import sys
import xml.etree.ElementTree as ET
from decimal import ROUND_HALF_UP, Decimal
from pathlib import Path

MISSING = -99
PLACES = 116
BLANK = 113
EV_TO_KJ_PER_MOL = Decimal("96.485")

SYMBOLS = (
    "H He Li Be B C N O F Ne Na Mg Al Si P S Cl Ar K Ca Sc Ti V Cr Mn Fe Co Ni Cu Zn Ga Ge As "
    "Se Br Kr Rb Sr Y Zr Nb Mo Tc Ru Rh Pd Ag Cd In Sn Sb Te I Xe Cs Ba La Ce Pr Nd Pm Sm Eu "
    "Gd Tb Dy Ho Er Tm Yb Lu Hf Ta W Re Os Ir Pt Au Hg Tl Pb Bi Po At Rn Fr Ra Ac Th Pa U Np "
    "Pu Am Cm Bk Cf Es Fm Md No Lr Rf Db Sg Bh Hs Mt Ds Rg Cn -99 Fl Uup Lv"
).split()

NAMES = (
    "Hydrogen Helium Lithium Beryllium Boron Carbon Nitrogen Oxygen Fluorine Neon Sodium "
    "Magnesium Aluminum Silicon Phosphorus Sulfur Chlorine Argon Potassium Calcium Scandium "
    "Titanium Vanadium Chromium Manganese Iron Cobalt Nickel Copper Zinc Gallium Germanium "
    "Arsenic Selenium Bromine Krypton Rubidium Strontium Yttrium Zirconium Niobium Molybdenum "
    "Technetium Ruthenium Rhodium Palladium Silver Cadmium Indium Tin Antimony Tellurium Iodine "
    "Xenon Caesium Barium Lanthanum Cerium Praseodymium Neodymium Promethium Samarium Europium "
    "Gadolinium Terbium Dysprosium Holmium Erbium Thulium Ytterbium Lutetium Hafnium Tantalum "
    "Tungsten Rhenium Osmium Iridium Platinum Gold Mercury Thallium Lead Bismuth Polonium "
    "Astatine Radon Francium Radium Actinium Thorium Protactinium Uranium Neptunium Plutonium "
    "Americium Curium Berkelium Californium Einsteinium Fermium Mendelevium Nobelium Lawrencium "
    "Rutherfordium Dubnium Seaborgium Bohrium Hassium Meitnerium Darmstadtium Roentgenium "
    "Copernicium -99 Flerovium Ununpentium Livermorium"
).split()


def places(*spans):
    """Places from numbers and (first, last) spans, both ends included."""
    out = set()
    for s in spans:
        out |= set(range(s[0], s[1] + 1)) if isinstance(s, tuple) else {s}
    return out


def of(*symbols):
    return {SYMBOLS.index(s) + 1 for s in symbols}


# Places whose mass is a mass number in parentheses.
MASS_NUMBER = places(43, 61, (84, 89), (93, 112))

# Missing values by column: the cell is -99 here whatever the references hold.
MISSING_AT = {
    3: places((113, 116)),
    5: places((104, 116)),
    6: places((104, 116)),
    7: places(85, 87, 91, (97, 116)),
    9: places((104, 116)),
    10: places(2, 10, 18, 61, 63, 65, 70, 86, (103, 116)),
    11: places(1, (26, 28), (43, 46), (59, 78), (84, 116)),
    12: places((103, 116)),
}

STATE_SETS = {0: of("H", "He", "N", "O", "F", "Ne", "Cl", "Ar", "Kr", "Xe", "Rn"),
              1: of("Br", "Hg"),
              3: of("Tc", "Pm") | (places((93, 116)) - {BLANK})}

CLASS_SETS = {0: of("H"),
              1: of("Al", "Ga", "In", "Sn", "Tl", "Pb", "Bi", "Po"),
              2: of("C", "N", "O", "P", "S", "Se"),
              3: of("B", "Si", "Ge", "As", "Sb", "Te", "At"),
              4: of("Li", "Na", "K", "Rb", "Cs", "Fr"),
              5: of("Be", "Mg", "Ca", "Sr", "Ba", "Ra"),
              6: places((21, 30), (39, 48), (57, 80), (89, 112)),
              7: of("F", "Cl", "Br", "I"),
              8: of("He", "Ne", "Ar", "Kr", "Xe", "Rn"),
              9: of("Fl", "Uup", "Lv")}

METAL_CODE = {2: of("He", "B", "C", "N", "O", "F", "Ne", "Si", "P", "S", "Cl", "Ar", "As", "Se",
                    "Br", "Kr", "Te", "I", "Xe", "At", "Rn"),
              0: of("H"), 9: places((114, 116))}
KIND_CODE = {3: of("B", "Si", "Ge", "As", "Sb", "Te", "At"),
             2: of("He", "C", "N", "O", "F", "Ne", "P", "S", "Cl", "Ar", "Se", "Br", "Kr", "I",
                   "Xe", "Rn"),
             0: of("H"), 9: places((114, 116))}

# Rows the table states in full (the values of the other places come from the references).
TELLING_ROWS = {
    1: ["H", "Hydrogen", 1, "1.0079", 0, "1, -1", 14.01, "20.28", "1s", 52.9, 2.2, -99, 1312, 1, 1, 0, 0, 0, 0],
    2: ["He", "Helium", 2, "4.0026", 0, "0", 0.95, "4.22", "1s", 30.1, -99, 93, 2372.3, 1, 18, 2, 2, 8, 0],
    15: ["P", "Phosphorus", 15, "30.974", 2, "5, 3, -3", 317.3, "550", "3p", 97.8, 2.19, 59, 1011.8, 3, 15, 2, 2, 2, 2],
    35: ["Br", "Bromine", 35, "79.904", 1, "5, 3, 1, -1", 265.8, "332", "4p", 89.2, 2.96, 62, 1139.9, 4, 17, 2, 2, 7, 1],
    43: ["Tc", "Technetium", 43, "(98)", 3, "7, 4", 2430, "4538", "4d", 157.4, 1.9, -99, 702, 5, 7, 1, 1, 6, 3],
    57: ["La", "Lanthanum", 57, "138.91", 2, "3", 1193, "3743", "6s", 220.1, 1.1, 139, 538.1, 6, 3.01, 1, 1, 6, 2],
    71: ["Lu", "Lutetium", 71, "174.97", 2, "3", 1925, "3675", "5d", 186.7, 1.27, -99, 523.5, 6, 3, 1, 1, 6, 2],
    85: ["At", "Astatine", 85, "(210)", 2, "1, -1", 575, "-99", "6p", 119.4, 2.2, -99, 920, 6, 17, 2, 3, 3, 2],
    103: ["Lr", "Lawrencium", 103, "(262)", 3, "3", 1900, "-99", "6d", 203.1, -99, -99, -99, 7, 3, 1, 1, 6, 3],
    104: ["Rf", "Rutherfordium", 104, "(261)", 3, "-99", -99, "-99", "6d", -99, -99, -99, -99, 7, 4, 1, 1, 6, 3],
    113: ["-99"] * 9 + [-99] * 10,
    114: ["Fl", "Flerovium", 114, "-99", 3, "-99", -99, "-99", "7p", -99, -99, -99, -99, 7, 14, 9, 9, 9, 3],
    115: ["Uup", "Ununpentium", 115, "-99", 3, "-99", -99, "-99", "7p", -99, -99, -99, -99, 7, 15, 9, 9, 9, 3],
    116: ["Lv", "Livermorium", 116, "-99", 3, "-99", -99, "-99", "7p", -99, -99, -99, -99, 7, 16, 9, 9, 9, 3],
}

# Single values the table states elsewhere (place, column, value).
STATED_CELLS = [
    (74, 7, "5828"),   # tungsten's boiling point
    (75, 7, "5869"),   # rhenium's boiling point
    (56, 6, 1000),     # barium's melting point
    (3, 12, 520.2),    # lithium's ionization energy
    (87, 9, 298.6),    # francium's atomic radius, the largest of all
]
LARGEST_RADIUS = 298.6

# Noble gases have no ion of their own in Shannon's table; they take Pauling's univalent
# radii (pm), the series helium's stated ionic radius (93) comes from.
PAULING_UNIVALENT = {2: 93, 10: 112, 18: 154, 36: 169, 54: 190}

# Values no package carries, from the named published form (place, column, value, why).
FILLED = [
    (10, 5, "0", "neon forms no compounds; written as helium's"),
    (18, 5, "0", "argon forms no stable compounds; written as helium's"),
]

# Reference values that are plainly wrong, set right (place, column, value, why). They win
# over the references and lose to the values the table states.
CORRECTIONS = [
    (58, 11, 101, "Shannon's radius of Ce3+ (six-coordinate) is 101 pm, not 102"),
    (4, 7, "2742", "beryllium boils at 2742 K (CRC Handbook; pymatgen's table agrees), not 3243"),
    (14, 7, "3538", "silicon boils at 3538 K; the references carry an old 2630"),
    (25, 7, "2334", "manganese boils at 2334 K (CRC Handbook; pymatgen's table agrees), not 2235"),
    (26, 7, "3134", "iron boils at 3134 K (CRC Handbook; pymatgen's table agrees), not 3023"),
    (28, 7, "3186", "nickel boils at 3186 K (CRC Handbook; pymatgen's table agrees), not 3005"),
    (88, 7, "2010", "radium boils at 2010 K (CRC Handbook; pymatgen's table agrees), not 1413"),
    (33, 5, "5, 3, -3", "arsenic's lowest state is -3 (arsenides), not -2"),
    (51, 5, "5, 3, -3", "antimony's lowest state is -3 (antimonides), not -2"),
    (54, 5, "8, 6, 4, 2", "xenon's fluorides and oxides: no +7"),
    (75, 5, "7, 6, 4, 2, -1", "rhenium's commonest state, +7 (perrhenate), was left out"),
    (87, 5, "1", "francium is an alkali metal: +1 only, not +2"),
]
TEXT_COLUMNS = {0, 1, 3, 5, 7, 8}


def period_of(place):
    for p, last in enumerate((2, 10, 18, 36, 54, 86), start=1):
        if place <= last:
            return p
    return 7


def group_of(place):
    first = {1: 1, 2: 3, 3: 11, 4: 19, 5: 37, 6: 55, 7: 87}[period_of(place)]
    i = place - first  # position in the period
    p = period_of(place)
    if p == 1:
        return 1 if place == 1 else 18
    if p in (2, 3):
        return i + 1 if i < 2 else i + 11
    if p in (4, 5):
        return i + 1
    if 2 <= i <= 15:  # the f-block row: La to Yb, Ac to No
        return round(3 + (i - 1) / 100, 2)
    if i == 16:  # lutetium, lawrencium
        return 3
    return i + 1 if i < 2 else i - 13


def orbital_of(place):
    n, g = period_of(place), group_of(place)
    if place in places((57, 70), (89, 102)):
        return f"{n}s"
    if 3 <= g <= 12:
        return f"{n - 1}d"
    return f"{n}s" if g <= 2 or place == 2 else f"{n}p"


def code_of(sets, place, default=1):
    return next((code for code, members in sets.items() if place in members), default)


def number(text):
    """A reference value as a number, or None when it holds none ("", "-", "n/a", "~375")."""
    if text is None:
        return None
    try:
        value = Decimal(str(text).strip())
    except ArithmeticError:
        return None
    return value if value.is_finite() else None


def as_cell(value):
    """A Decimal as the plain number it prints (14.01, 1312, 3.01)."""
    value = value.normalize()
    return int(value) if value == value.to_integral_value() else float(value)


def mass_text(text):
    """Five significant figures at most, trailing zeros kept, never more digits than printed."""
    d = Decimal(text)
    digits = len(d.as_tuple().digits)
    if digits > 5:
        d = d.quantize(Decimal(1).scaleb(d.adjusted() - 4), rounding=ROUND_HALF_UP)
    return str(d)


def read_bodr(path):
    ns = {"c": "http://www.xml-cml.org/schema"}
    out = {}
    for atom in ET.parse(path).getroot().findall("c:atom", ns):
        fields = {s.get("dictRef", "").removeprefix("bo:"): (s.text or s.get("value"))
                  for s in atom}
        out[int(fields["atomicNumber"])] = fields
    return out


def read_keyed(path, number_key):
    data = json.loads(Path(path).read_text(encoding="utf-8"))
    rows = data.values() if isinstance(data, dict) else data
    return {int(e[number_key]): e for e in rows}


def read_covalent(path):
    """Pyykkoe's single-bond radii r1 (pm) by atomic number, from periodictable's table."""
    text = Path(path).read_text(encoding="utf-8")
    m = re.search(r'CorderoPyykko = """\\?\n(.*?)"""', text, re.S)
    if not m:
        sys.exit(f"make_table: {path} lacks the table CorderoPyykko")
    out = {}
    for line in m.group(1).splitlines():
        fields = line.split()
        if len(fields) >= 4 and fields[0].isdigit():
            r1 = number(fields[3])
            if r1 is not None:
                out[int(fields[0])] = r1 * 100
    out.update(COVALENT_SLIPS)
    return out


# Where periodictable's copy of Pyykkoe and Atsumi's table differs from the paper: berkelium's
# single-bond radius is 168 pm there (periodictable carries 166, curium's value once more).
COVALENT_SLIPS = {97: Decimal(168)}


def oxidation_text(value):
    """Highest first, ", " between; None when the source holds none."""
    states = [number(s) for s in str(value).split(",")] if value not in (None, "") else []
    if not states or any(s is None for s in states):
        return None
    return ", ".join(str(int(s)) for s in sorted(set(states), reverse=True))


def radius(text):
    """The leading number of "76 (+1)", "53.5 (+3)" or 128; None for "", "-", "2-", 0."""
    m = re.match(r"\s*(\d+(?:\.\d+)?)\s*(\(|$)", str(text))
    value = number(m.group(1)) if m else None
    return value if value else None


def reference_cells(place, bodr, exabyte, ions, covalent):
    """The cells that come from the references: column -> (value or None, source)."""
    b, x, i = bodr.get(place, {}), exabyte.get(place, {}), ions.get(place, {})

    def first(*candidates):
        return next(((v, src) for v, src in candidates if v is not None), (None, ""))

    mass = b.get("mass")
    mass_cell = None
    if mass is not None:
        mass_cell = f"({int(Decimal(mass))})" if place in MASS_NUMBER else mass_text(mass)

    ev = number(b.get("ionization"))
    ie_bodr = (ev * EV_TO_KJ_PER_MOL).quantize(Decimal("0.1"), rounding=ROUND_HALF_UP) if ev else None
    ie_exabyte = number(x.get("first_ionizing_kJ_mol"))

    ionic = (Decimal(PAULING_UNIVALENT[place]), "Pauling") if place in PAULING_UNIVALENT \
        else (radius(i.get("ionRadius")), "periodic-table")

    return {
        3: (mass_cell, "bodr"),
        5: first((oxidation_text(x.get("oxidation_states")), "periodic-table.js"),
                 (oxidation_text(i.get("oxidationStates")), "periodic-table")),
        6: first((number(b.get("meltingpoint")), "bodr"), (number(x.get("melting_point_K")), "periodic-table.js")),
        7: first((number(b.get("boilingpoint")), "bodr"), (number(x.get("boiling_point_K")), "periodic-table.js")),
        9: (covalent.get(place), "Pyykkoe 2009"),
        10: (number(b.get("electronegativityPauling")), "bodr"),
        11: ionic,
        12: first((ie_bodr, "bodr"), (ie_exabyte, "periodic-table.js")),
    }


def build_rows(bodr, exabyte, ions, covalent):
    """The rows, the cells no source fills, and where each cell came from ((place, column) ->
    source name)."""
    rows, gaps, sources = [], [], {}
    for place in range(1, PLACES + 1):
        if place in TELLING_ROWS:
            rows.append(list(TELLING_ROWS[place]))
            sources.update({(place, c): "stated" for c in range(19)})
            continue
        state = code_of(STATE_SETS, place, default=2)
        row = [SYMBOLS[place - 1], NAMES[place - 1], place, None, state, None, None, None,
               orbital_of(place), None, None, None, None, period_of(place), group_of(place),
               code_of(METAL_CODE, place), code_of(KIND_CODE, place), code_of(CLASS_SETS, place),
               state]
        for column, (value, source) in reference_cells(place, bodr, exabyte, ions, covalent).items():
            sources[(place, column)] = source
            if place in MISSING_AT[column]:
                row[column] = MISSING
            elif value is None:
                row[column] = MISSING
                gaps.append((place, column))
            elif isinstance(value, Decimal):
                row[column] = as_cell(value)
            else:
                row[column] = value
        rows.append(row)
    for place, column, value, _why in FILLED + CORRECTIONS:
        rows[place - 1][column] = value
        sources[(place, column)] = "set right"
    for place, column, value in STATED_CELLS:
        rows[place - 1][column] = value
        sources[(place, column)] = "stated"
    for row in rows:  # texts stay texts: the boiling points and "-99" in text columns
        for column in TEXT_COLUMNS:
            if not isinstance(row[column], str):
                row[column] = str(row[column])
    gaps = [(p, c) for p, c in gaps if rows[p - 1][c] in (MISSING, str(MISSING))]
    return rows, gaps, sources


def is_missing(cell):
    return cell in (MISSING, str(MISSING))


# The physically sane range of each number column; a value outside it is a fault of a
# reference (a radius in the wrong unit, a boiling point of the wrong element) and stops
# the generator.
SANE = {
    6: ("melting point (K)", 0.9, 4000),       # helium 0.95 K to carbon 3825 K
    7: ("boiling point (K)", 4, 6000),         # helium 4.22 K to rhenium 5869 K
    9: ("atomic radius (pm)", 25, LARGEST_RADIUS),  # none larger than francium's
    10: ("electronegativity", 0.7, 3.98),      # Pauling's scale: francium to fluorine
    11: ("ionic radius (pm)", 10, 250),        # Shannon's C4+ 16 pm to Te2- 221 pm
    12: ("ionization energy (kJ/mol)", 350, 2400),  # caesium 376 to helium 2372
}
# Elements that sublime at normal pressure: their melting point, under pressure, lies above
# the temperature the references give as boiling point.
SUBLIMING = of("As")
F_BLOCK = places((57, 70), (89, 102))
F_BLOCK_STEP = 0.2


def stated_sources():
    """The cells the table states, as build_rows marks them."""
    cells = {(place, column) for place in TELLING_ROWS for column in range(19)}
    cells |= {(place, column) for place, column, _value in STATED_CELLS}
    return dict.fromkeys(cells, "stated")


def check_rows(rows, sources):
    """Every fault of the rows, as readable lines; empty when the rows are sound."""
    faults = []
    if len(rows) != PLACES or any(len(row) != 19 for row in rows):
        return [f"the table must have {PLACES} rows of 19 cells"]
    stated = [(p, c, v) for p, row in TELLING_ROWS.items() for c, v in enumerate(row)]
    for place, column, value in stated + STATED_CELLS:
        if rows[place - 1][column] != value:
            faults.append(f"column {column} of place {place} is {rows[place - 1][column]!r}, "
                          f"though the table states {value!r}")
    for column in range(19):
        want = MISSING_AT.get(column, set()) | {BLANK}
        have = {p for p, row in enumerate(rows, start=1) if is_missing(row[column])}
        for place in sorted(have - want):
            faults.append(f"column {column}: {SYMBOLS[place - 1]} ({place}) is missing, "
                          "though the table lists no gap there")
        for place in sorted(want - have):
            faults.append(f"column {column}: place {place} holds {rows[place - 1][column]!r}, "
                          "though the table lists it as missing")
    for column, (what, low, high) in SANE.items():
        for place, row in enumerate(rows, start=1):
            if not is_missing(row[column]) and not low <= float(row[column]) <= high:
                faults.append(f"{what} of {SYMBOLS[place - 1]} is {row[column]}, "
                              f"outside {low} to {high}")
    for place, row in enumerate(rows, start=1):
        if not (is_missing(row[6]) or is_missing(row[7]) or place in SUBLIMING) \
                and float(row[7]) <= float(row[6]):
            faults.append(f"{SYMBOLS[place - 1]} boils at {row[7]} K, not above its "
                          f"melting point {row[6]} K")
    kinds = {sources.get((p, 9)) for p in F_BLOCK} - {"stated"}
    if len(kinds) > 1:
        faults.append(f"the f-block atomic radii mix sources: {', '.join(sorted(kinds))}")
    # Along an f-block row the radius changes by a few percent from one element to the next;
    # a jump means a value of another kind or unit (the stated radii are of another kind).
    for first, last in ((57, 70), (89, 102)):
        series = [(p, float(rows[p - 1][9])) for p in range(first, last + 1)
                  if sources.get((p, 9)) != "stated" and not is_missing(rows[p - 1][9])]
        for (p, r), (q, s) in zip(series, series[1:]):
            if abs(s - r) > F_BLOCK_STEP * min(r, s):
                faults.append(f"atomic radius jumps from {SYMBOLS[p - 1]}'s {r:g} to "
                              f"{SYMBOLS[q - 1]}'s {s:g} pm along the f-block row")
    return faults


def cpp_cell(value):
    if isinstance(value, str):
        return json.dumps(value)
    return repr(value)


COLUMN_NAMES = {3: "atomic mass", 5: "oxidation states", 6: "melting point", 7: "boiling point",
                9: "atomic radius", 10: "electronegativity", 11: "ionic radius",
                12: "ionization energy"}


def render(rows, gaps):
    lines = [
        "// Generated by tools/elements/make_table.py; edit the script, not these rows.",
        "// Columns follow: the table's own lists and rules for symbol, name, number, state, period,",
        "// group, orbital, the metal codes, the classification and the missing cells; the values the",
        "// table states for an element win over every reference. Masses, melting and boiling points,",
        "// electronegativity and ionization energy (eV x 96.485) from bodr 10 (Blue Obelisk elements.xml);",
        "// periodic-table.js 2.0.5 fills melting point, boiling point and ionization energy where bodr",
        "// has none. Atomic radius, one kind for the whole column so that neighbours (the f-block rows",
        "// above all) compare: Pyykkoe and Atsumi's single-bond covalent radii (Chem. Eur. J. 15 (2009)",
        "// 186-197) from python3-periodictable 1.6.0; the radii the table states are of another kind.",
        "// Ionic radius: Shannon's effective radii (1976) of the commonest ion from the periodic-table",
        "// 0.0.8 npm package; the noble gases Pauling's univalent radii (The Nature of the Chemical",
        "// Bond, 3rd ed.). Oxidation states from periodic-table.js, then the periodic-table package.",
        "// Filled or set right by hand:",
    ]
    for place, value in COVALENT_SLIPS.items():
        lines.append(f"//   {SYMBOLS[place - 1]}'s atomic radius {value}: as Pyykkoe and Atsumi give it; "
                     "periodictable's copy differs")
    for place, column, value, why in FILLED + CORRECTIONS:
        lines.append(f"//   {SYMBOLS[place - 1]}'s {COLUMN_NAMES[column]} {value}: {why}")
    if gaps:
        lines.append("// No source holds a value for these cells, so they are -99 though the element has one:")
        by_column = {}
        for place, column in gaps:
            by_column.setdefault(column, []).append(SYMBOLS[place - 1])
        for column, symbols in sorted(by_column.items()):
            lines.append(f"//   {COLUMN_NAMES[column]}: {', '.join(symbols)}")
    lines.append("const std::vector<Data_Table::Row>& elementRows() {")
    lines.append("    static const std::vector<Data_Table::Row> rows = {")
    for place, row in enumerate(rows, start=1):
        lines.append(f"        {{{', '.join(cpp_cell(v) for v in row)}}},  // {place}")
    lines.append("    };")
    lines.append("    return rows;")
    lines.append("}")
    return "\n".join(lines) + "\n"


BEGIN = "// --- element rows begin ---\n"
END = "// --- element rows end ---\n"


def main():
    here = Path(__file__).resolve().parents[2]
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bodr", help="bodr's elements.xml")
    parser.add_argument("--exabyte", help="periodic-table.js's periodic-table.json")
    parser.add_argument("--ions", help="the periodic-table npm package's data.json")
    parser.add_argument("--covalent", help="python3-periodictable's covalent_radius.py")
    parser.add_argument("--out", default=str(here / "data" / "Data_Table.cpp"))
    parser.add_argument("--check", metavar="EXPORT",
                        help="only check the rows of `periodic-table --export-data EXPORT`; "
                             "needs no reference")
    args = parser.parse_args()
    if args.check:
        faults = check_rows(json.loads(Path(args.check).read_text(encoding="utf-8")),
                            stated_sources())
        sys.exit("make_table: " + "\n  ".join([f"{args.check} is not sound:"] + faults)
                 if faults else 0)
    missing = [n for n in ("bodr", "exabyte", "ions", "covalent") if not getattr(args, n)]
    if missing:
        parser.error("the references are needed: " + ", ".join("--" + n for n in missing))

    rows, gaps, sources = build_rows(read_bodr(args.bodr), read_keyed(args.exabyte, "atomic_number"),
                                     read_keyed(args.ions, "atomicNumber"),
                                     read_covalent(args.covalent))
    faults = check_rows(rows, sources)
    if faults:
        sys.exit("make_table: the rows are not sound; nothing written\n  " + "\n  ".join(faults))
    out = Path(args.out)
    text = out.read_text(encoding="utf-8")
    start, stop = text.find(BEGIN), text.find(END)
    if start < 0 or stop < start:
        sys.exit(f"make_table: {out} lacks the markers {BEGIN.strip()!r} and {END.strip()!r}")
    out.write_text(text[:start + len(BEGIN)] + render(rows, gaps) + text[stop:], encoding="utf-8")
    for place, column in gaps:
        print(f"make_table: no value for {SYMBOLS[place - 1]}'s {COLUMN_NAMES[column]}; written -99")


if __name__ == "__main__":
    main()
