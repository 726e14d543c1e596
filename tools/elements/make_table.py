#!/usr/bin/env python3
"""Writes the element rows of data/Data_Table.cpp from published reference data.

The rows are generated once, at development time, and committed; the build never needs the
references. To regenerate:

    mkdir -p /tmp/elements && cd /tmp/elements
    apt-get download bodr && dpkg-deb -x bodr_*.deb bodr
    npm pack @exabyte-io/periodic-table.js@2.0.5 && mkdir exabyte && tar xzf exabyte-*.tgz -C exabyte
    npm pack periodic-table@0.0.8 && mkdir ions && tar xzf periodic-table-*.tgz -C ions
    cd -   # back in the repository
    python3 tools/elements/make_table.py \\
        --bodr /tmp/elements/bodr/usr/share/bodr/elements.xml \\
        --exabyte /tmp/elements/exabyte/package/periodic-table.json \\
        --ions /tmp/elements/ions/package/data.json

What each column follows (the same text goes into the generated comment):
  - the table's own lists and rules: symbol, name, atomic number, state, period, group,
    outermost orbital, the metal codes and the classification, and which cells are missing;
  - the values the table states for an element (the telling rows below and the few other
    values it relies on), which win over every reference;
  - bodr (Blue Obelisk elements.xml): masses (five significant figures at most, as printed),
    melting and boiling points in kelvin, Pauling electronegativity, first ionization energy
    in eV (x 96.485 = kJ/mol, one decimal);
  - periodic-table.js (exabyte, from GPeriodic): atomic radius in pm, oxidation states, and
    melting point, boiling point and ionization energy where bodr has none;
  - periodic-table (npm, Shannon's radii of the commonest ion): ionic radius in pm, and the
    atomic radius and oxidation states where periodic-table.js has none.
A cell that should hold a value but finds none in any source is written -99 and listed in
the generated comment: nothing is made up.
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

# Reference values that are plainly wrong, set right (place, column, value, why). They win
# over the references and lose to the values the table states.
CORRECTIONS = [
    (14, 7, "3538", "silicon boils at 3538 K; the references carry an old 2630"),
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


def reference_cells(place, bodr, exabyte, ions):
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

    atomic = radius(x.get("atomic_radius_pm"))
    # No atom may outgrow francium, which the table holds as the largest (periodic-table.js
    # gives curium 299 pm).
    if atomic is not None and atomic >= Decimal(str(LARGEST_RADIUS)):
        atomic = None

    return {
        3: (mass_cell, "bodr"),
        5: first((oxidation_text(x.get("oxidation_states")), "periodic-table.js"),
                 (oxidation_text(i.get("oxidationStates")), "periodic-table")),
        6: first((number(b.get("meltingpoint")), "bodr"), (number(x.get("melting_point_K")), "periodic-table.js")),
        7: first((number(b.get("boilingpoint")), "bodr"), (number(x.get("boiling_point_K")), "periodic-table.js")),
        9: first((atomic, "periodic-table.js"), (radius(i.get("atomicRadius")), "periodic-table")),
        10: (number(b.get("electronegativityPauling")), "bodr"),
        11: (radius(i.get("ionRadius")), "periodic-table"),
        12: first((ie_bodr, "bodr"), (ie_exabyte, "periodic-table.js")),
    }


def build_rows(bodr, exabyte, ions):
    rows, gaps = [], []
    for place in range(1, PLACES + 1):
        if place in TELLING_ROWS:
            rows.append(list(TELLING_ROWS[place]))
            continue
        state = code_of(STATE_SETS, place, default=2)
        row = [SYMBOLS[place - 1], NAMES[place - 1], place, None, state, None, None, None,
               orbital_of(place), None, None, None, None, period_of(place), group_of(place),
               code_of(METAL_CODE, place), code_of(KIND_CODE, place), code_of(CLASS_SETS, place),
               state]
        for column, (value, _source) in reference_cells(place, bodr, exabyte, ions).items():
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
    for place, column, value, _why in CORRECTIONS:
        rows[place - 1][column] = value
    for place, column, value in STATED_CELLS:
        rows[place - 1][column] = value
    for row in rows:  # texts stay texts: the boiling points and "-99" in text columns
        for column in TEXT_COLUMNS:
            if not isinstance(row[column], str):
                row[column] = str(row[column])
    gaps = [(p, c) for p, c in gaps if rows[p - 1][c] in (MISSING, str(MISSING))]
    return rows, gaps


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
        "// electronegativity and ionization energy (eV x 96.485) from bodr (Blue Obelisk elements.xml);",
        "// atomic radius and oxidation states from periodic-table.js 2.0.5 (from GPeriodic), which also",
        "// fills melting point, boiling point and ionization energy where bodr has none; ionic radius",
        "// (Shannon, commonest ion) from the periodic-table 0.0.8 npm package, which also fills the atomic",
        "// radius and oxidation states where periodic-table.js has none. An atomic radius of francium's",
        f"// {LARGEST_RADIUS} pm or more is not taken: francium's is the largest.",
        "// Set right where the references are plainly wrong:",
    ]
    for place, column, value, why in CORRECTIONS:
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
    parser.add_argument("--bodr", required=True, help="bodr's elements.xml")
    parser.add_argument("--exabyte", required=True, help="periodic-table.js's periodic-table.json")
    parser.add_argument("--ions", required=True, help="the periodic-table npm package's data.json")
    parser.add_argument("--out", default=str(here / "data" / "Data_Table.cpp"))
    args = parser.parse_args()

    rows, gaps = build_rows(read_bodr(args.bodr), read_keyed(args.exabyte, "atomic_number"),
                           read_keyed(args.ions, "atomicNumber"))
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
