"""The importer: small source records in, the lines of the mineral files out."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import coverage  # noqa: E402
import import_sources as imp  # noqa: E402


def rruff_row(name, **fields):
    row = {"Mineral Name": name, "IMA Chemistry (concise)": "X", "RRUFF Chemistry (concise)": "",
           "Crystal System": "", "Space Group": "", "Structural Groupname": "",
           "Fleischers Groupname": "", "IMA Number": "IMA2000-001"}
    row.update(fields)
    return row


def lines_of(name="Testite", row=None, **sources):
    """The lines the importer writes for one species built from the given records."""
    data = imp.Sources(species=[rruff_row(name, **(row or {}))], **sources)
    disagreements = []
    entry = imp.build_entries(data, disagreements)[imp.ascii_key(imp.repair_mojibake(name))]
    return imp.entry_lines(entry), disagreements


def wiki(name, **infobox):
    return {"wiki": {imp.ascii_key(name): infobox}}


class SpeciesLines(unittest.TestCase):
    def assertLines(self, expected, lines):
        for line in expected:
            if line.endswith(":"):  # a key that must be absent
                self.assertFalse([l for l in lines if l.startswith(line)], (line, lines))
            else:
                self.assertIn(line, lines)

    def test_system_follows_the_chosen_space_group(self):
        cases = [
            # (RRUFF system, RRUFF groups, mindat page system, infobox system, structural group)
            ("Orthoclase", "monoclinic|triclinic", "C-1|C2/m", "Monoclinic", "", "",
             ["CrystalSystem: Monoclinic", "SpaceGroup: C2/m"]),
            ("Stilbite-Ca", "monoclinic|orthorhombic", "Fmmm|F2/m", "", "", "",
             ["CrystalSystem: Monoclinic", "SpaceGroup: F2/m"]),
            ("Muscovite", "monoclinic|hexagonal, triclinic", "C2|C2/c, P3_112, C1", "Monoclinic",
             "", "", ["CrystalSystem: Monoclinic", "SpaceGroup: C2/c"]),
            ("Graphite", "orthorhombic|hexagonal", "P6_3mc|Cmma, P6_3/mmc, R-3m", "Hexagonal",
             "Hexagonal", "", ["CrystalSystem: Hexagonal", "SpaceGroup: P6_3_/mmc"]),
            ("Tausonite", "tetragonal|cubic, orthorhombic", "Pbnm|I4/mcm, Pm-3m", "Isometric",
             "", "", ["CrystalSystem: Cubic", "SpaceGroup: Pm-3m"]),
            ("Opal", "hexagonal|tetragonal, amorphous", "", "", "amorphous", "Amorphous",
             ["CrystalSystem: Amorphous", "SpaceGroup:", "Group:"]),
            ("Quartz", "hexagonal", "P6_222|P3_121, P3_221", "Trigonal", "", "Quartz",
             ["CrystalSystem: Trigonal", "SpaceGroup: P3_1_21"]),
            # A group outweighs votes it contradicts when no listed group fits them.
            ("Blixite", "orthorhombic", "C2/c", "", "", "",
             ["CrystalSystem: Monoclinic", "SpaceGroup: C2/c"]),
            ("Nogroupite", "", "", "", "trigonal", "", ["CrystalSystem: Trigonal", "SpaceGroup:"]),
        ]
        for name, system, groups, page, infobox, structural, expected in cases:
            with self.subTest(name):
                row = {"Crystal System": system, "Space Group": groups,
                       "Structural Groupname": structural}
                lines, _ = lines_of(name, row, scrape={imp.join_key(name): {"Crystal System": page}},
                                    **wiki(name, **{"Crystal system": infobox}))
                self.assertLines(expected, lines)

    def test_bars_are_kept(self):
        cases = [
            ({"Space Group": "Fm3m"}, {}, "SpaceGroup: Fm-3m"),
            ({"Space Group": "Pa3"}, {}, "SpaceGroup: Pa-3"),
            ({"Space Group": "Ia3d"}, {}, "SpaceGroup: Ia-3d"),
            ({"Space Group": "Ia-3d"}, {}, "SpaceGroup: Ia-3d"),
            ({"Space Group": "I2_13"}, {}, "SpaceGroup: I2_1_3"),
            ({}, {"Cleavage": "{0110} Indistinct"}, "Cleavage: Indistinct on {01-10}"),
            ({}, {"Cleavage": "Perfect on {1011}"}, "Cleavage: Perfect on {10-11}"),
            ({}, {"Cleavage": "Perfect on {0001}"}, "Cleavage: Perfect on {0001}"),
            ({}, {"Cleavage": "Good on {110}"}, "Cleavage: Good on {110}"),
        ]
        for row, infobox, expected in cases:
            with self.subTest(expected):
                lines, _ = lines_of("Testite", row, **wiki("Testite", **infobox))
                self.assertIn(expected, lines)

    def test_hardness_halves_and_ranges(self):
        cases = [("7\u00bd", "Hardness: 7.5"), ("2+1\u20442\u20133", "Hardness: 2.5\u20133"),
                 ("5\u00bd - 6", "Hardness: 5.5\u20136"), ("2\u20601/2\u2060", "Hardness: 2.5"),
                 ("6.5 - 7[2]", "Hardness: 6.5\u20137"), ("3", "Hardness: 3")]
        for text, expected in cases:
            with self.subTest(text):
                lines, _ = lines_of("Testite", **wiki("Testite", **{"Mohs scale": text}))
                self.assertIn(expected, lines)
        lines, _ = lines_of("Testite", mindat={"testite": {"hmin": 2.5, "hmax": 3}})
        self.assertIn("Hardness: 2.5\u20133", lines)

    def test_parting_habit_and_diaphaneity(self):
        cases = [
            ({"Cleavage": "None, may show partings on {0001} and {1011}"},
             ["Cleavage: None", "Parting: On {0001}; On {10-11}"]),
            ({"Cleavage": "Cubic perfect on {001}, parting on {111}"},
             ["Cleavage: Perfect cubic on {001}", "Parting: On {111}"]),
            ({"Crystal habit": "6-sided prism ending in 6-sided pyramid (typical), drusy, massive"},
             ["Habit: Prismatic, pyramidal, drusy, massive"]),
            ({"Crystal habit": "Cubes and octahedra, blocky and sometimes skeletal crystals"},
             ["Habit: Cubic, octahedral, blocky, skeletal"]),
            ({"Diaphaneity": "Transparent, opaque"}, ["Diaphaneity: Transparent to opaque"]),
            ({"Diaphaneity": "translucent to transparent"},
             ["Diaphaneity: Transparent to translucent"]),
            ({"Diaphaneity": "Opaque"}, ["Diaphaneity: Opaque"]),
        ]
        for infobox, expected in cases:
            with self.subTest(infobox):
                lines, _ = lines_of("Testite", **wiki("Testite", **infobox))
                self.assertLines(expected, lines)
        page = {"Cleavage": "Distinct/Goodon {101}, good", "Parting": "On {110} and {010}.",
                "Transparency": "Transparent, Translucent"}
        lines, _ = lines_of("Testite", scrape={"testite": page})
        self.assertLines(["Cleavage: Good on {101}", "Parting: On {110}; On {010}",
                          "Diaphaneity: Transparent to translucent"], lines)

    def test_formula_text_survives(self):
        cases = [
            ("(Zn_1-x_Al_x_)(SO_4_)_x/2_(OH)_2_\u00b7nH_2_O (x < 0.5, n > 3x/2)",
             "Formula: (Zn_1-x_Al_x_)(SO_4_)_x/2_(OH)_2_\u00b7nH_2_O (x < 0.5, n > 3x/2)"),
            ("Ca<sub>2</sub>SiO<sub>4</sub>", "Formula: Ca2SiO4"),
            ("SiO_2_\u00b7<i>n</i>H_2_O", "Formula: SiO_2_\u00b7*n*H_2_O"),
        ]
        for formula, expected in cases:
            with self.subTest(formula):
                lines, _ = lines_of("Testite", {"IMA Chemistry (concise)": formula})
                self.assertIn(expected, lines)
        for plain, expected in [("Fe3+4(AsO4)3(SO4)(OH)\u00b715(H2O)",
                                 "Fe^3+^_4_(AsO_4_)_3_(SO_4_)(OH)\u00b715(H_2_O)"),
                                ("Fe2+Fe3+2O4", "Fe^2+^Fe^3+^_2_O_4_"), ("CaCO3", "CaCO_3_")]:
            self.assertEqual(expected, imp.plain_formula(plain))

    def test_strunz_class_names_in_full(self):
        cases = [("8", "Phosphates, arsenates and vanadates (Strunz 8.BA.10)"),
                 ("7", "Sulfates, chromates, molybdates and tungstates (Strunz 7.BA.10)"),
                 ("4", "Oxides and hydroxides (Strunz 4.BA.10)")]
        for digit, expected in cases:
            with self.subTest(digit):
                lines, _ = lines_of("Testite", **wiki("Testite", **{
                    "Strunz classification": digit + ".BA.10"}))
                self.assertIn("Class: " + expected, lines)

    def test_filler_goes_and_countries_are_spelt_once(self):
        cases = [
            ({"Structural Groupname": "Not in a structural group"}, "", ["Group:"]),
            ({"Structural Groupname": "Not in a structural group", "Fleischers Groupname": "garnet"},
             "", ["Group: Garnet"]),
            ({"Structural Groupname": "Alunite-Alunite"}, "", ["Group: Alunite"]),
            ({"Structural Groupname": "Alunite-crandallite"}, "", ["Group: Alunite-crandallite"]),
            ({"Structural Groupname": "Amorphous"}, "", ["Group:"]),
            ({"Structural Groupname": "Not in a structural group, Oxalate"}, "", ["Group: Oxalate"]),
            ({"Structural Groupname": "Amorphous, Tridymite"}, "", ["Group: Tridymite"]),
            ({}, "?", ["TypeLocality:"]),
            ({}, "United Kingdom", ["TypeLocality: UK"]),
            ({}, "United Kingdom / Italy", ["TypeLocality: UK / Italy"]),
            ({}, "Democratic Republic of the Congo", ["TypeLocality: DR Congo"]),
            ({}, "Australia (Meteorite)", ["TypeLocality: Australia (meteorite)"]),
            ({}, "Russia ?", ["TypeLocality: Russia ?"]),
        ]
        for row, country, expected in cases:
            with self.subTest(row=row, country=country):
                lines, _ = lines_of("Testite", row, type_countries={"testite": country})
                self.assertLines(expected, lines)

    def test_mojibake_and_ima_status(self):
        lines, _ = lines_of("Pauli\u0161\u00c2\u00a1ite")
        self.assertEqual("Name: Pauli\u0161ite", lines[0])
        cases = [("Approved,Questionable mineral species", "IMAStatus: questionable"),
                 ("Approved,Pending publication", "IMAStatus: pending publication"),
                 ("Approved,Grandfathered", "IMAStatus:")]
        for status, expected in cases:
            with self.subTest(status):
                lines, _ = lines_of("Testite", rruff2025={"testite": {"IMA Status": status}})
                self.assertLines([expected], lines)

    def test_particles_of_locality_names(self):
        cases = [("Crater Of Diamonds State Park, Arkansas, USA",
                  "  Crater of Diamonds State Park, Arkansas, USA"),
                 ("Morro Do Chap\u00e9u, Bahia, Brazil", "  Morro do Chap\u00e9u, Bahia, Brazil"),
                 ("Sierra De La Ventana, Argentina", "  Sierra de la Ventana, Argentina"),
                 ("Mina La Esperanza, Chile", "  Mina La Esperanza, Chile"),
                 ("La Paz, Bolivia", "  La Paz, Bolivia"),
                 ("Sarajevo, Bosnia And Herzegovina", "  Sarajevo, Bosnia and Herzegovina")]
        for name, expected in cases:
            with self.subTest(name):
                lines, _ = lines_of("Testite", locality_names={"1": name},
                                    pairs=[("Testite", "1")])
                self.assertIn(expected, lines)

    def test_figures_from_several_sources(self):
        cases = [
            # (infobox, API export, page) -> the kept hardness line, its tag, the disagreeing tags
            ("3", {"hmin": 3, "hmax": 3}, None, "Hardness: 3", "mindat", []),
            ("3", {"hmin": 6, "hmax": 6}, "3\u00bd", "Hardness: 3", "wikipedia", ["mindat"]),
            ("", {"hmin": 6, "hmax": 6}, "3", "Hardness: 6", "mindat", ["mindat2021"]),
            ("", {}, "4", "Hardness: 4", "mindat2021", []),
        ]
        for infobox, api, page, expected, tag, others in cases:
            with self.subTest(expected=expected, others=others):
                lines, disagreements = lines_of(
                    "Testite", mindat={"testite": api},
                    scrape={"testite": {"Hardness": [page + " on Mohs scale"]} if page else {}},
                    **wiki("Testite", **{"Mohs scale": infobox}))
                self.assertIn(expected, lines)
                self.assertIn("Hardness " + tag, lines[-1])
                self.assertEqual(others, [d[4] for d in disagreements])
        lines, _ = lines_of("Testite", mindat={"testite": {"densmin": 0, "denscalc": 4.133}})
        self.assertIn("SpecificGravity: 4.133 (calc.)", lines)
        self.assertEqual("Sources: SpecificGravity mindat", lines[-1])


class CoverageTable(unittest.TestCase):
    def test_counts_species_only(self):
        with tempfile.TemporaryDirectory() as folder:
            os.mkdir(os.path.join(folder, "minerals"))
            with open(os.path.join(folder, "minerals", "a.txt"), "w", encoding="utf-8") as f:
                f.write("Name: A\nStatus: species\nHardness: 3\nLocalities:\n  X, Y\n\n"
                        "Name: B\nStatus: species\n\nName: C\nStatus: unlisted\nHardness: 2\n")
            total, rows = coverage.coverage(folder)
        self.assertEqual(2, total)
        self.assertEqual(1, dict(rows)["Hardness"])
        self.assertEqual(1, dict(rows)["Localities"])
        self.assertEqual(0, dict(rows)["Colour"])


if __name__ == "__main__":
    unittest.main()
