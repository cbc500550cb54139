#!/usr/bin/env python3
"""Prints how many species of the database source have each field.

    python3 data/import/coverage.py [DATA_DIR]

DATA_DIR defaults to the data/ folder beside this script. Only entries with
"Status: species" count; the percentage is of those.
"""

import collections
import glob
import os
import sys

FIELDS = ["Formula", "CrystalSystem", "SpaceGroup", "IMA", "Class", "Group", "Colour",
          "Streak", "Lustre", "Diaphaneity", "Hardness", "SpecificGravity", "Cleavage",
          "Parting", "Fracture", "Tenacity", "Habit", "Optics", "IMAStatus", "Symbol",
          "Published", "TypeLocality", "Localities"]


def species_fields(data_dir):
    """One set of keys per species block of the mineral files."""
    blocks = []
    for path in sorted(glob.glob(os.path.join(data_dir, "minerals", "*.txt"))):
        keys = None
        with open(path, encoding="utf-8") as f:
            for line in f:
                if line.startswith("Name:"):
                    if keys is not None:
                        blocks.append(keys)
                    keys = set()
                elif keys is not None and line[:1] not in ("", " ", "\t", "#", "\n"):
                    key, _, value = line.partition(":")
                    keys.add(key if key != "Status" else "Status=" + value.strip())
        if keys is not None:
            blocks.append(keys)
    return [keys for keys in blocks if "Status=species" in keys]


def coverage(data_dir):
    species = species_fields(data_dir)
    counts = collections.Counter(key for keys in species for key in keys)
    return len(species), [(field, counts[field]) for field in FIELDS]


def main(argv):
    data_dir = argv[1] if len(argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    total, rows = coverage(data_dir)
    print("%-16s %6s %7s" % ("field", "species", "share"))
    for field, count in rows:
        print("%-16s %6d %6.1f %%" % (field, count, 100.0 * count / total if total else 0.0))
    print("%-16s %6d" % ("species", total))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
