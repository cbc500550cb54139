#!/usr/bin/env python3
"""One-off importer: public mineral data sets -> the database source in data/minerals/.

    python3 data/import/import_sources.py SOURCES_DIR [DATA_DIR]

SOURCES_DIR holds the data sets listed in data/README.md (RRUFF IMA list exports, the
Mineral Evolution Database locality tables, the Wikipedia infobox and Wikidata formula
lists). DATA_DIR defaults to the data/ folder beside this script. The output is committed;
after that the source is edited by hand and this script is not run again.
"""

import collections
import csv
import json
import os
import re
import sys
import unicodedata

import properties

LETTERS = "abcdefghijklmnopqrstuvwxyz"

STRUNZ_CLASSES = {
    "1": "Elements", "2": "Sulfides and sulfosalts", "3": "Halides", "4": "Oxides",
    "5": "Carbonates and nitrates", "6": "Borates", "7": "Sulfates", "8": "Phosphates",
    "9": "Silicates", "10": "Organic compounds",
}

GREEK = {"α": "alpha", "β": "beta", "γ": "gamma", "δ": "delta"}


def read_csv(path):
    with open(path, encoding="utf-8", newline="") as f:
        return list(csv.DictReader(f))


def strip_tags(text):
    return re.sub(r"<[^>]+>", "", text)


_UNDECOMPOSABLE = str.maketrans({"ø": "o", "Ø": "O", "ß": "ss", "æ": "ae", "Æ": "Ae", "ł": "l",
                                 "Ł": "L", "đ": "d", "Đ": "D", "ı": "i"})


def ascii_key(name):
    """Accent- and case-free key used to join the data sets on mineral names."""
    name = strip_tags(name)
    for letter, word in GREEK.items():
        name = name.replace(letter, word)
    name = name.translate(_UNDECOMPOSABLE).replace("'", "").replace("\u2019", "")
    name = unicodedata.normalize("NFD", name)
    return "".join(c for c in name if not unicodedata.combining(c)).lower().strip()


def blank(value):
    return value is None or not value.replace("\u00a0", " ").strip()


# --- formulas -----------------------------------------------------------------------------

def concise_formula(text):
    """RRUFF concise notation kept as the source's formula markup: _sub_, ^sup^, *italic*."""
    text = text.replace("<i>", "*").replace("</i>", "*").replace("[box]", "\u25a1")
    text = strip_tags(text)
    text = text.replace("\u22c5", "\u00b7").replace("\u2212", "-")
    return re.sub(r"\s+", " ", text).strip()


_UNICODE_SUBSCRIPTS = str.maketrans("₀₁₂₃₄₅₆₇₈₉", "0123456789")
_UNICODE_SUPERSCRIPTS = str.maketrans("⁰¹²³⁴⁵⁶⁷⁸⁹⁺⁻", "0123456789+-")


def markup_ok(text):
    """True when every _, ^ and * run is closed, not empty, and sub- and superscripts do not overlap."""
    sub = sup = ital = False
    run = ""
    for c in text:
        if c in "_^*":
            if (c == "_" and sup) or (c == "^" and sub):
                return False
            if ((c == "_" and sub) or (c == "^" and sup)) and not run:
                return False
            sub, sup, ital = (not sub if c == "_" else sub), (not sup if c == "^" else sup), (not ital if c == "*" else ital)
            run = ""
        else:
            run += c
    return not (sub or sup or ital)


def repaired_formula(*candidates):
    """The first candidate whose markup is sound; else the first with its stray marks removed."""
    forms = [concise_formula(c) for c in candidates if not blank(c)]
    for form in forms:
        if markup_ok(form):
            return form
    form = forms[0] if forms else ""
    while form and not markup_ok(form) and form[-1] in "_^*":
        form = form[:-1]
    return form if markup_ok(form) else re.sub(r"[_^*]", "", form)


def plain_formula(text):
    """A formula written with Unicode sub/superscripts or plain digits -> the markup.

    Digits after an element symbol or a closing bracket are subscripts; digits at the start
    or after the hydrate dot are coefficients and stay on the line.
    """
    text = properties.clean(text)
    text = re.split(r"\s+or\s+|\[\d+\]", text)[0].strip()
    out = []
    i = 0
    while i < len(text):
        c = text[i]
        if c in "₀₁₂₃₄₅₆₇₈₉":
            j = i
            while j < len(text) and text[j] in "₀₁₂₃₄₅₆₇₈₉":
                j += 1
            out.append("_" + text[i:j].translate(_UNICODE_SUBSCRIPTS) + "_")
            i = j
        elif c in "⁰¹²³⁴⁵⁶⁷⁸⁹⁺⁻":
            j = i
            while j < len(text) and text[j] in "⁰¹²³⁴⁵⁶⁷⁸⁹⁺⁻":
                j += 1
            out.append("^" + text[i:j].translate(_UNICODE_SUPERSCRIPTS) + "^")
            i = j
        elif c.isdigit() and out and re.search(r"[A-Za-z)\]]$", out[-1]):
            j = i
            while j < len(text) and (text[j].isdigit() or text[j] == "."):
                j += 1
            out.append("_" + text[i:j] + "_")
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out).replace("\u22c5", "\u00b7")


def space_group(text):
    """RRUFF's 'P6_3mc' (underscore before one digit) -> 'P6_3_mc'."""
    return re.sub(r"_(\d)", r"_\1_", text.strip())


def is_trigonal_group(group):
    body = group.lstrip("PRIFCAB")
    return group.startswith("R") or body.startswith("3") or body.startswith("-3")


# --- localities ---------------------------------------------------------------------------

def locality_parts(name):
    """Splits a locality name at ', ' outside brackets; a comma inside a part becomes ';'.

    Names whose brackets never close (truncated in the data) are split at every ', ' and
    each part gets the brackets it opened closed again.
    """
    name = re.sub(r"\s+", " ", name.replace("\u00a0", " ")).strip()
    parts, current, depth = [], [], 0
    i = 0
    while i < len(name):
        c = name[i]
        if c in "([":
            depth += 1
        elif c in ")]":
            depth = max(0, depth - 1)
        if c == "," and depth == 0:
            parts.append("".join(current))
            current = []
            i += 1
            while i < len(name) and name[i] == " ":
                i += 1
            continue
        current.append(c)
        i += 1
    parts.append("".join(current))
    if depth > 0:
        parts = []
        for part in re.split(r",\s*", name):
            missing = part.count("(") - part.count(")")
            parts.append(part + ")" * max(0, missing))
    parts = [re.sub(r"\s*,\s*", "; ", p).strip() for p in parts]
    return [p for p in parts if p]


def locality_sort_key(parts):
    return [ascii_key(p) for p in reversed(parts)]


# --- the entries --------------------------------------------------------------------------

class Entry:
    def __init__(self, name, status):
        self.name = name
        self.status = status
        self.fields = collections.OrderedDict()
        self.localities = []

    def set(self, key, value):
        value = (value or "").strip()
        if value:
            self.fields[key] = value


FIELD_ORDER = ["Status", "VarietyOf", "See", "Formula", "CrystalSystem", "SpaceGroup", "Class",
               "Group", "Colour", "Streak", "Lustre", "Diaphaneity", "Hardness",
               "SpecificGravity", "Cleavage", "Fracture", "Tenacity", "Habit", "Optics", "IMA",
               "Symbol", "Published", "TypeLocality", "Note"]


def crystal_system(rruff_system, space_groups, wiki_system):
    system = rruff_system.split("|")[0].strip().lower()
    if system == "rhombohedral":
        system = "trigonal"
    if system in ("", "unknown"):
        system = wiki_system
    elif system == "hexagonal":
        if wiki_system in ("trigonal", "hexagonal"):
            system = wiki_system
        elif space_groups and is_trigonal_group(space_groups[0]):
            system = "trigonal"
    return system.capitalize() if system else "Unknown"


def pick_space_group(groups, system):
    if not groups:
        return ""
    if system == "Trigonal":
        for group in groups:
            if is_trigonal_group(group):
                return group
    if system == "Hexagonal":
        for group in groups:
            if not is_trigonal_group(group):
                return group
    return groups[0]


def wiki_properties(entry, wiki):
    def get(*keys):
        for key in keys:
            if not blank(wiki.get(key)):
                return wiki[key]
        return ""

    entry.set("Colour", properties.colours(get("Color", "Colour")))
    entry.set("Streak", properties.colours(get("Streak")))
    entry.set("Lustre", properties.lustre(get("Luster", "Lustre")))
    entry.set("Diaphaneity", properties.diaphaneity(get("Diaphaneity")))
    entry.set("Hardness", properties.hardness(get("Mohs scale", "Mohs hardness")))
    entry.set("SpecificGravity", properties.specific_gravity(get("Specific gravity")))
    entry.set("Cleavage", properties.cleavage(get("Cleavage")))
    entry.set("Fracture", properties.fracture(get("Fracture")))
    entry.set("Tenacity", properties.tenacity(get("Tenacity")))
    entry.set("Habit", properties.habit(get("Crystal habit")))
    entry.set("Optics", properties.optics(get("Optical properties")))


def load(sources):
    species = read_csv(os.path.join(sources, "RamanLab", "RRUFF_Export_with_Hey_Classification.csv"))
    type_countries = {ascii_key(r["Mineral Name"]): r["Country of Type Locality"].strip()
                      for r in read_csv(os.path.join(sources, "OPRE", "RRUFF_Export_20220731_223900.csv"))}
    symbols = {ascii_key(r["Mineral Name"]): r["IMA Mineral Symbol"].strip()
               for r in read_csv(os.path.join(sources, "georefdatar", "RRUFF_Export_20220228_102415.csv"))}
    years = {ascii_key(r["Mineral Name"]): r["Year First Published"].strip()
             for r in read_csv(os.path.join(sources, "mineral-rarity", "RRUFF_Export.csv"))}
    mindat = {ascii_key(r["name"]): r
              for r in read_csv(os.path.join(sources, "mineral-rarity", "mindat_locs.csv"))}
    with open(os.path.join(sources, "Mineral-API", "minerals.json"), encoding="utf-8") as f:
        wiki = {ascii_key(k): v for k, v in json.load(f).items() if isinstance(v, dict)}
    wikidata = {ascii_key(r["name"]): r["formula"]
                for r in read_csv(os.path.join(sources, "NeXLCore.jl", "minerals.csv"))}
    locality_names = {r["mindat_id"]: r["locality_longname"]
                      for r in read_csv(os.path.join(sources, "dragon", "locality_longnames.csv"))}
    pairs = []
    for table in ("rruff_locality1.csv", "rruff_locality2.csv"):
        pairs += [(r["mineral_name"], r["mindat_id"])
                  for r in read_csv(os.path.join(sources, "dragon", table))]
    return species, type_countries, symbols, years, mindat, wiki, wikidata, locality_names, pairs


def strunz_class(mindat_row, wiki):
    code = ""
    if mindat_row and mindat_row.get("strunz10ed1") not in (None, "", "\\N", "0"):
        code = "%s.%s%s.%s" % (mindat_row["strunz10ed1"], mindat_row["strunz10ed2"],
                               mindat_row["strunz10ed3"], mindat_row["strunz10ed4"])
    if not re.fullmatch(r"\d+\.[A-Z]{2}\.\d+[a-z]?", code):
        match = re.search(r"\b(\d{1,2})\.([A-Z]{2})\.(\d{2}[a-z]?)\b", (wiki or {}).get("Strunz classification", ""))
        code = "%s.%s.%s" % match.groups() if match else ""
    if not code:
        return ""
    name = STRUNZ_CLASSES.get(code.split(".")[0])
    return "%s (Strunz %s)" % (name, code) if name else ""


def build_entries(data):
    species, type_countries, symbols, years, mindat, wiki, wikidata, locality_names, pairs = data
    entries = {}
    for row in species:
        name = strip_tags(row["Mineral Name"]).strip()
        key = ascii_key(name)
        entry = Entry(name, "species")
        w = wiki.get(key, {})
        entry.set("Status", "species")
        entry.set("Formula", repaired_formula(row["IMA Chemistry (concise)"], row["RRUFF Chemistry (concise)"]))
        groups = [g.strip() for g in re.split(r"[|,]", row["Space Group"]) if g.strip()]
        system = crystal_system(row["Crystal System"], groups,
                                properties.first_crystal_system(w.get("Crystal system", "")))
        entry.set("CrystalSystem", system)
        entry.set("SpaceGroup", space_group(pick_space_group(groups, system)))
        entry.set("Class", strunz_class(mindat.get(key), w))
        structural = row["Structural Groupname"].replace("\u00a0", " ").strip()
        fleischer = row["Fleischers Groupname"].replace("\u00a0", " ").strip()
        if structural and structural != "Not in a structural group":
            entry.set("Group", structural)
        elif fleischer:
            entry.set("Group", fleischer[:1].upper() + fleischer[1:])
        elif structural:
            entry.set("Group", structural)
        wiki_properties(entry, w)
        ima = row["IMA Number"].strip()
        if ima.startswith("IIMA"):
            ima = ima[1:]
        entry.set("IMA", ima or "Grandfathered")
        entry.set("Symbol", symbols.get(key) or (mindat.get(key) or {}).get("shortcode_ima", "").replace("\\N", ""))
        year = years.get(key, "")
        entry.set("Published", year if re.fullmatch(r"1[5-9]\d\d|20\d\d", year) else "")
        country = type_countries.get(key, "")
        country = re.sub(r"\s*/\s*", " / ", re.sub(r"\s+", " ", country))
        entry.set("TypeLocality", "" if country.lower().startswith("unknown") else country)
        entries[key] = entry

    by_mineral = collections.defaultdict(set)
    for mineral, locality_id in pairs:
        if locality_id in locality_names:
            by_mineral[mineral].add(locality_id)
    for mineral, ids in by_mineral.items():
        key = ascii_key(mineral)
        entry = entries.get(key)
        if entry is None:
            # A name the locality tables use that the species list does not hold.
            entry = Entry(mineral.strip(), "unlisted")
            entry.set("Status", "unlisted")
            w = wiki.get(key, {})
            formula = wikidata.get(key) or w.get("Formula", "")
            entry.set("Formula", plain_formula(formula) if formula else "")
            system = properties.first_crystal_system(w.get("Crystal system", ""))
            entry.set("CrystalSystem", system.capitalize())
            wiki_properties(entry, w)
            entries[key] = entry
        seen = set(tuple(p) for p in entry.localities)
        for locality_id in ids:
            parts = tuple(locality_parts(locality_names[locality_id]))
            if parts and parts not in seen:
                seen.add(parts)
                entry.localities.append(parts)
    for entry in entries.values():
        entry.localities.sort(key=locality_sort_key)
    return entries


def letter_of(name):
    first = ascii_key(name)[:1]
    return first if first in LETTERS else "other"


def write_sources(entries, data_dir):
    folder = os.path.join(data_dir, "minerals")
    os.makedirs(folder, exist_ok=True)
    files = collections.defaultdict(list)
    for entry in entries.values():
        files[letter_of(entry.name)].append(entry)
    for letter, items in sorted(files.items()):
        items.sort(key=lambda e: (ascii_key(e.name), e.name))
        lines = ["# Mineral entries filed under %s. Format and credits: data/README.md."
                 % ("'" + letter.upper() + "'" if letter != "other" else "other initials"), ""]
        for entry in items:
            lines.append("Name: " + entry.name)
            for key in FIELD_ORDER:
                if key in entry.fields:
                    lines.append("%s: %s" % (key, entry.fields[key]))
            if entry.localities:
                lines.append("Localities:")
                lines += ["  " + ", ".join(parts) for parts in entry.localities]
            lines.append("")
        with open(os.path.join(folder, letter + ".txt"), "w", encoding="utf-8", newline="\n") as f:
            f.write("\n".join(lines))


def main(argv):
    if len(argv) not in (2, 3):
        sys.stderr.write(__doc__)
        return 2
    data_dir = argv[2] if len(argv) == 3 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    entries = build_entries(load(argv[1]))
    write_sources(entries, data_dir)
    counts = collections.Counter(e.status for e in entries.values())
    pairs = sum(len(e.localities) for e in entries.values())
    print("%d entries (%s), %d mineral-locality pairs"
          % (len(entries), ", ".join("%s %d" % kv for kv in sorted(counts.items())), pairs))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
