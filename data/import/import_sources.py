#!/usr/bin/env python3
"""One-off importer: public mineral data sets -> the database source in data/minerals/.

    python3 data/import/import_sources.py SOURCES_DIR [DATA_DIR]

SOURCES_DIR holds the data sets listed in data/README.md (RRUFF IMA list exports, the
Mineral Evolution Database locality tables, the Wikipedia infobox and Wikidata formula
lists, the mindat.org property exports). DATA_DIR defaults to the data/ folder beside this
script. Besides the mineral files it writes import/disagreements.tsv, the values on which
the property sources disagree. The output is committed; after that the source is edited by
hand and this script is not run again.
"""

import collections
import csv
import json
import os
import re
import sys
import unicodedata

import places
import properties
import space_groups

LETTERS = "abcdefghijklmnopqrstuvwxyz"

STRUNZ_CLASSES = {
    "1": "Elements", "2": "Sulfides and sulfosalts", "3": "Halides",
    "4": "Oxides and hydroxides", "5": "Carbonates and nitrates", "6": "Borates",
    "7": "Sulfates, chromates, molybdates and tungstates",
    "8": "Phosphates, arsenates and vanadates", "9": "Silicates and germanates",
    "10": "Organic compounds",
}

GREEK = {"α": "alpha", "β": "beta", "γ": "gamma", "δ": "delta"}


def read_csv(path):
    with open(path, encoding="utf-8", newline="") as f:
        return list(csv.DictReader(f))


def strip_tags(text):
    """HTML tags out; a '<' or '>' that is a sign ('x < 0.5') stays."""
    return re.sub(r"</?[A-Za-z][A-Za-z0-9]*(?:\s[^<>]*)?/?>", "", text)


def repair_mojibake(text):
    """'PaulišÂ¡ite' -> 'Paulišite': a stray UTF-8 lead byte read as Latin-1 and its follower."""
    return re.sub("\u00c2[\u0080-\u00bf]", "", text)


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


def join_key(name):
    """The looser key the newer data sets are joined on: letters and digits only."""
    return re.sub(r"[^a-z0-9]", "", ascii_key(name))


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
    # 'Fe3+4' is iron(3+) four times: the digit before a '+' is a charge, not a count.
    text = re.sub(r"([A-Z][a-z]?)(\d\+)", r"\1^\2^", text)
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
        elif c == "^" and "^" in text[i + 1:]:
            j = text.index("^", i + 1) + 1
            out.append(text[i:j])
            i = j
        elif c.isdigit() and out and re.search(r"[A-Za-z)\]^]$", out[-1]):
            j = i
            while j < len(text) and (text[j].isdigit() or text[j] == "."):
                j += 1
            out.append("_" + text[i:j] + "_")
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out).replace("\u22c5", "\u00b7")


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
        self.sources = {}  # key -> the tag of the data set its value came from
        self.localities = []

    def set(self, key, value, source=None):
        value = (value or "").strip()
        if value:
            self.fields[key] = value
            if source:
                self.sources[key] = source


FIELD_ORDER = ["Status", "VarietyOf", "See", "Formula", "CrystalSystem", "SpaceGroup", "Class",
               "Group", "Colour", "Streak", "Lustre", "Diaphaneity", "Hardness",
               "SpecificGravity", "Cleavage", "Parting", "Fracture", "Tenacity", "Habit",
               "Optics", "IMA", "IMAStatus", "Symbol", "Published", "TypeLocality", "Note"]

# The physical properties, which several data sets give; each value carries its source's tag.
PROPERTY_KEYS = ["Colour", "Streak", "Lustre", "Diaphaneity", "Hardness", "SpecificGravity",
                 "Cleavage", "Parting", "Fracture", "Tenacity", "Habit", "Optics"]

# Text properties: the first data set that has a value gives it.
TEXT_PREFERENCE = ["wikipedia", "mindat2021", "mindat"]
# Figures: the newest export first, but a value the other two agree against loses.
NUMBER_PREFERENCE = ["mindat", "wikipedia", "mindat2021"]
TOLERANCE = {"Hardness": 0.5, "SpecificGravity": 0.15}

# Where the export lists several polytypes and the first is not the common one.
COMMON_POLYTYPES = {"graphite": "P6_3/mmc", "muscovite": "C2/c"}


def wiki_values(wiki):
    def get(*keys):
        for key in keys:
            if not blank(wiki.get(key)):
                return wiki[key]
        return ""

    cleavage, parting = properties.cleavage_and_parting(get("Cleavage"))
    return {
        "Colour": properties.colours(get("Color", "Colour")),
        "Streak": properties.colours(get("Streak")),
        "Lustre": properties.lustre(get("Luster", "Lustre")),
        "Diaphaneity": properties.diaphaneity(get("Diaphaneity")),
        "Hardness": properties.hardness(get("Mohs scale", "Mohs hardness")),
        "SpecificGravity": properties.specific_gravity(get("Specific gravity")),
        "Cleavage": cleavage,
        "Parting": properties.parting(get("Parting")) or parting,
        "Fracture": properties.fracture(get("Fracture")),
        "Tenacity": properties.tenacity(get("Tenacity")),
        "Habit": properties.habit(get("Crystal habit")),
        "Optics": properties.optics(get("Optical properties")),
    }


def _figure(value):
    return properties._format_number(value)


def mindat_values(row):
    """The mindat.org API export: figures only, 0 meaning unknown."""
    def number(key):
        try:
            return float(row.get(key) or 0)
        except (TypeError, ValueError):
            return 0.0

    values = {"Tenacity": properties.tenacity(row.get("tenacity") or "")}
    low, high = number("hmin"), number("hmax")
    low, high = (low or high), (high or low)
    if 1 <= low <= high <= 10:
        values["Hardness"] = _figure(low) if low == high else _figure(low) + "\u2013" + _figure(high)
    low, high, calc = number("densmin"), number("densmax"), number("denscalc")
    low, high = (low or high), (high or low)
    if 0.5 <= low <= high <= 25:
        values["SpecificGravity"] = _figure(low) if low == high else _figure(low) + "\u2013" + _figure(high)
    elif 0.5 <= calc <= 25:
        values["SpecificGravity"] = _figure(calc) + " (calc.)"
    return values


def scrape_values(page):
    """The 2021 mindat.org page facts: short texts reduced to the same terms."""
    def get(key):
        value = page.get(key) or ""
        return " ".join(value) if isinstance(value, list) else value

    mohs = [h for h in page.get("Hardness") or [] if "VHN" not in h]
    density = re.sub(r"g/cm3", "", get("Density"))
    gravity = properties.specific_gravity(get("Specific Gravity"))
    if not gravity and re.search(r"\(Measured\)", density):
        gravity = properties.specific_gravity(density.split("(Measured)")[0])
    elif not gravity and re.search(r"\(Calculated\)", density):
        gravity = properties.specific_gravity(density.split("(Calculated)")[0])
        gravity = gravity and gravity + " (calc.)"
    cleavage, parting = properties.cleavage_and_parting(get("Cleavage"))
    return {
        "Colour": properties.colours(get("Colour")),
        "Streak": properties.colours(get("Streak")),
        "Lustre": properties.lustre(get("Lustre")),
        "Diaphaneity": properties.diaphaneity(get("Transparency")),
        "Hardness": properties.hardness(mohs[0]) if mohs else "",
        "SpecificGravity": gravity,
        "Cleavage": cleavage,
        "Parting": properties.parting(get("Parting")) or parting,
        "Fracture": properties.fracture(get("Fracture")),
        "Tenacity": properties.tenacity(get("Tenacity")),
        "Optics": properties.optics(get("Type")),
    }


def figure_range(value):
    numbers = [float(n) for n in re.findall(r"\d+(?:\.\d+)?", value)[:2]]
    return (numbers[0], numbers[-1]) if numbers else None


def agree(key, a, b):
    """Two figures agree when their ranges, widened by the tolerance, meet."""
    ra, rb = figure_range(a), figure_range(b)
    if not ra or not rb:
        return True
    return ra[0] - TOLERANCE[key] <= rb[1] and rb[0] - TOLERANCE[key] <= ra[1]


def pick_figure(key, offers):
    """offers: [(tag, value)] in order of preference -> (tag, value, [(tag, value) disagreeing])."""
    if len(offers) == 1:
        return offers[0][0], offers[0][1], []
    backed = [o for o in offers if any(agree(key, o[1], p[1]) for p in offers if p is not o)]
    chosen = backed[0] if backed else offers[0]
    return chosen[0], chosen[1], [o for o in offers if not agree(key, chosen[1], o[1])]


def set_properties(entry, offered, disagreements):
    """offered: tag -> {key: value}. Sets the properties and notes the disagreements."""
    for key in PROPERTY_KEYS:
        if key in TOLERANCE:
            offers = [(tag, offered[tag][key]) for tag in NUMBER_PREFERENCE
                      if offered.get(tag, {}).get(key)]
            if not offers:
                continue
            tag, value, others = pick_figure(key, offers)
            entry.set(key, value, tag)
            for other_tag, other in others:
                disagreements.append((entry.name, key, tag, value, other_tag, other))
            continue
        for tag in TEXT_PREFERENCE:
            value = offered.get(tag, {}).get(key)
            if value:
                entry.set(key, value, tag)
                break


class Sources:
    """The data sets, each as a mapping from the key it is joined on to its record."""

    def __init__(self, species=(), type_countries=None, symbols=None, years=None, mindat_locs=None,
                 wiki=None, wikidata=None, locality_names=None, pairs=(), mindat=None,
                 scrape=None, rruff2025=None):
        self.species = list(species)              # RRUFF IMA list rows
        self.type_countries = type_countries or {}  # ascii_key -> country
        self.symbols = symbols or {}
        self.years = years or {}
        self.mindat_locs = mindat_locs or {}      # ascii_key -> Strunz code row
        self.wiki = wiki or {}                    # ascii_key -> infobox
        self.wikidata = wikidata or {}            # ascii_key -> formula
        self.locality_names = locality_names or {}
        self.pairs = list(pairs)                  # (mineral name, locality id)
        self.mindat = mindat or {}                # join_key -> API record
        self.scrape = scrape or {}                # join_key -> page facts
        self.rruff2025 = rruff2025 or {}          # join_key -> 2025 export row


def load(sources):
    def path(*parts):
        return os.path.join(sources, *parts)

    data = Sources()
    data.species = read_csv(path("RamanLab", "RRUFF_Export_with_Hey_Classification.csv"))
    data.type_countries = {ascii_key(r["Mineral Name"]): r["Country of Type Locality"].strip()
                           for r in read_csv(path("OPRE", "RRUFF_Export_20220731_223900.csv"))}
    data.symbols = {ascii_key(r["Mineral Name"]): r["IMA Mineral Symbol"].strip()
                    for r in read_csv(path("georefdatar", "RRUFF_Export_20220228_102415.csv"))}
    data.years = {ascii_key(r["Mineral Name"]): r["Year First Published"].strip()
                  for r in read_csv(path("mineral-rarity", "RRUFF_Export.csv"))}
    data.mindat_locs = {ascii_key(r["name"]): r
                        for r in read_csv(path("mineral-rarity", "mindat_locs.csv"))}
    with open(path("Mineral-API", "minerals.json"), encoding="utf-8") as f:
        data.wiki = {ascii_key(k): v for k, v in json.load(f).items() if isinstance(v, dict)}
    data.wikidata = {ascii_key(r["name"]): r["formula"]
                     for r in read_csv(path("NeXLCore.jl", "minerals.csv"))}
    data.locality_names = {r["mindat_id"]: r["locality_longname"]
                           for r in read_csv(path("dragon", "locality_longnames.csv"))}
    for table in ("rruff_locality1.csv", "rruff_locality2.csv"):
        data.pairs += [(r["mineral_name"], r["mindat_id"]) for r in read_csv(path("dragon", table))]
    with open(path("Mindat-Data-Collector", "mindat.json"), encoding="utf-8") as f:
        data.mindat = {join_key(r["name"]): r for r in json.load(f)}
    with open(path("Mineral-data-collection", "mindat_scrape_2021_facts.json"), encoding="utf-8") as f:
        data.scrape = {join_key(k): v for k, v in json.load(f).items() if isinstance(v, dict)}
    data.rruff2025 = {join_key(r["Mineral Name"]): r
                      for r in read_csv(path("mineralsearch-knowlegebase",
                                             "RRUFF_Export_20250908_091618.csv"))}
    return data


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


# The RRUFF group columns say this where a species belongs to no group; it is not a group.
_NO_GROUP = {"", "not in a structural group", "amorphous"}


def group_name(structural, fleischer):
    """The structural group, else the Fleischer group; 'Alunite-Alunite' is the Alunite group."""
    def parts(text):
        text = text.replace("\u00a0", " ").strip()
        names = [re.sub(r"^([^-]+)-\1$", r"\1", p.strip(), flags=re.I) for p in text.split(",")]
        return [n for n in names if n.lower() not in _NO_GROUP]

    names = parts(structural) or parts(fleischer[:1].upper() + fleischer[1:])
    return ", ".join(names)


def first_system(text):
    """'monoclinic|triclinic' -> 'Monoclinic'; 'Isometric' -> 'Cubic'."""
    system = properties.first_crystal_system(re.split(r"[|,]", text or "")[0])
    return "Trigonal" if system == "rhombohedral" else system.capitalize()


def system_and_group(row, key, data):
    """The crystal system and space group (source markup) of a RRUFF species row."""
    jkey = join_key(key)
    # The page facts and the infobox tell trigonal from hexagonal; the RRUFF lists do not.
    exact = [(first_system((data.scrape.get(jkey) or {}).get("Crystal System")), 1.5),
             (properties.first_crystal_system(data.wiki.get(key, {}).get("Crystal system", "")).capitalize(), 1.0)]
    votes = exact + [(first_system(row["Crystal System"]), 1.2),
                     (first_system((data.rruff2025.get(jkey) or {}).get("Crystal Systems")), 0.5)]
    if row["Structural Groupname"].replace("\u00a0", " ").strip().lower() == "amorphous":
        votes.append(("Amorphous", 2.0))
    groups = [g.strip() for g in re.split(r"[|,]", row["Space Group"]) if g.strip()]
    system, group = space_groups.choose(groups, votes, COMMON_POLYTYPES.get(key), exact)
    return system or "Unknown", space_groups.markup(group)


IMA_STATUS_FLAGS = [("Questionable mineral species", "questionable"),
                    ("Pending publication", "pending publication")]


def ima_status(row):
    status = (row or {}).get("IMA Status", "")
    return ", ".join(word for flag, word in IMA_STATUS_FLAGS if flag in status)


def build_entries(data, disagreements=None):
    disagreements = disagreements if disagreements is not None else []
    entries = {}
    for row in data.species:
        name = repair_mojibake(strip_tags(row["Mineral Name"]).strip())
        key = ascii_key(name)
        jkey = join_key(name)
        entry = Entry(name, "species")
        w = data.wiki.get(key, {})
        entry.set("Status", "species")
        entry.set("Formula", repaired_formula(row["IMA Chemistry (concise)"], row["RRUFF Chemistry (concise)"]))
        system, group = system_and_group(row, key, data)
        entry.set("CrystalSystem", system)
        entry.set("SpaceGroup", group)
        entry.set("Class", strunz_class(data.mindat_locs.get(key), w))
        entry.set("Group", group_name(row["Structural Groupname"], row["Fleischers Groupname"]))
        set_properties(entry, {"wikipedia": wiki_values(w),
                               "mindat": mindat_values(data.mindat.get(jkey) or {}),
                               "mindat2021": scrape_values(data.scrape.get(jkey) or {})},
                       disagreements)
        ima = row["IMA Number"].strip()
        if ima.startswith("IIMA"):
            ima = ima[1:]
        entry.set("IMA", ima or "Grandfathered")
        entry.set("IMAStatus", ima_status(data.rruff2025.get(jkey)))
        entry.set("Symbol", data.symbols.get(key) or (data.mindat_locs.get(key) or {}).get("shortcode_ima", "").replace("\\N", ""))
        year = data.years.get(key, "")
        entry.set("Published", year if re.fullmatch(r"1[5-9]\d\d|20\d\d", year) else "")
        entry.set("TypeLocality", places.country(data.type_countries.get(key, "")))
        entries[key] = entry

    by_mineral = collections.defaultdict(set)
    for mineral, locality_id in data.pairs:
        if locality_id in data.locality_names:
            by_mineral[mineral].add(locality_id)
    for mineral, ids in by_mineral.items():
        key = ascii_key(mineral)
        entry = entries.get(key)
        if entry is None:
            # A name the locality tables use that the species list does not hold.
            entry = Entry(mineral.strip(), "unlisted")
            entry.set("Status", "unlisted")
            w = data.wiki.get(key, {})
            formula = data.wikidata.get(key) or w.get("Formula", "")
            entry.set("Formula", plain_formula(formula) if formula else "")
            system = properties.first_crystal_system(w.get("Crystal system", ""))
            entry.set("CrystalSystem", system.capitalize())
            set_properties(entry, {"wikipedia": wiki_values(w)}, disagreements)
            entries[key] = entry
        seen = set(tuple(p) for p in entry.localities)
        for locality_id in ids:
            parts = tuple(places.name_case(p) for p in locality_parts(data.locality_names[locality_id]))
            if parts and parts not in seen:
                seen.add(parts)
                entry.localities.append(parts)
    for entry in entries.values():
        entry.localities.sort(key=locality_sort_key)
    return entries


def entry_lines(entry):
    """The lines of one block of a mineral file, without the blank line after it."""
    lines = ["Name: " + entry.name]
    for key in FIELD_ORDER:
        if key in entry.fields:
            lines.append("%s: %s" % (key, entry.fields[key]))
    tagged = [key for key in FIELD_ORDER if key in entry.sources and key in entry.fields]
    if tagged:
        lines.append("Sources: " + ", ".join("%s %s" % (key, entry.sources[key]) for key in tagged))
    if entry.localities:
        lines.append("Localities:")
        lines += ["  " + ", ".join(parts) for parts in entry.localities]
    return lines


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
            lines += entry_lines(entry)
            lines.append("")
        with open(os.path.join(folder, letter + ".txt"), "w", encoding="utf-8", newline="\n") as f:
            f.write("\n".join(lines))


def write_disagreements(disagreements, path):
    lines = ["# Values on which the property data sets disagree beyond the tolerance "
             "(hardness 0.5, specific gravity 0.15); the kept value is in the mineral files.",
             "name\tfield\tkept from\tkept\tother source\tother value"]
    lines += ["\t".join(row) for row in sorted(disagreements, key=lambda r: (ascii_key(r[0]), r[1:]))]
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def main(argv):
    if len(argv) not in (2, 3):
        sys.stderr.write(__doc__)
        return 2
    data_dir = argv[2] if len(argv) == 3 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    disagreements = []
    entries = build_entries(load(argv[1]), disagreements)
    write_sources(entries, data_dir)
    write_disagreements(disagreements, os.path.join(data_dir, "import", "disagreements.tsv"))
    counts = collections.Counter(e.status for e in entries.values())
    pairs = sum(len(e.localities) for e in entries.values())
    print("%d entries (%s), %d mineral-locality pairs, %d disagreements"
          % (len(entries), ", ".join("%s %d" % kv for kv in sorted(counts.items())), pairs,
             len(disagreements)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
