#!/usr/bin/env python3
"""Shows that the generator's check refuses the faults the element rows once had.

Run with the rows the program exports: test_make_table.py ELEMENTS.json. Each case breaks
one thing in a copy of the sound rows and expects check_rows to name it.
"""

import copy
import json
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import make_table as mt  # noqa: E402

ROWS = None


def place(symbol):
    return mt.SYMBOLS.index(symbol) + 1


class CheckRows(unittest.TestCase):
    def faults(self, changes):
        rows = copy.deepcopy(ROWS)
        for symbol, column, value in changes:
            rows[place(symbol) - 1][column] = value
        return mt.check_rows(rows, mt.stated_sources())

    def test_sound_rows_pass(self):
        self.assertEqual(self.faults([]), [])

    def test_each_old_fault_is_named(self):
        cases = [
            # (what, changes, words the fault names)
            ("a reference's gap", [("Ne", 5, "-99")], "Ne (10) is missing"),
            ("a radius left out", [("Cm", 9, -99)], "Cm (96) is missing"),
            ("an ionic radius left out", [("Kr", 11, -99)], "Kr (36) is missing"),
            ("a value where the table has none", [("Rf", 9, 150)], "place 104 holds 150"),
            ("a radius of another kind", [("Bk", 9, 297)],
             "jumps from Cm's 166 to Bk's 297"),
            ("a radius in angstrom", [("Na", 9, 1.55)], "atomic radius (pm) of Na is 1.55"),
            ("an energy in eV", [("Na", 12, 5.139)], "ionization energy (kJ/mol) of Na is 5.139"),
            ("electronegativity off its scale", [("Cs", 10, 0.5)], "electronegativity of Cs"),
            ("a boiling point below melting", [("Fe", 7, "1000")], "Fe boils at 1000 K"),
            ("a stated value changed", [("Fr", 9, 260)], "the table states 298.6"),
            ("a stated value changed", [("W", 7, "5900")], "the table states '5828'"),
        ]
        for what, changes, words in cases:
            with self.subTest(what, changes=changes):
                found = self.faults(changes)
                self.assertTrue(any(words in f for f in found), f"{words!r} not in {found}")

    def test_arsenic_may_sublime(self):
        self.assertEqual(self.faults([("As", 7, "876")]), [])

    def test_rows_of_the_wrong_shape_are_refused(self):
        self.assertTrue(mt.check_rows(ROWS[:-1], mt.stated_sources()))


if __name__ == "__main__":
    ROWS = json.loads(Path(sys.argv.pop(1)).read_text(encoding="utf-8"))
    unittest.main()
