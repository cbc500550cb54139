"""Turns free-text property values into the database's own short forms.

Only facts are kept: numbers, ranges and the standard descriptive terms of mineralogy,
taken from a fixed vocabulary. Everything else in the text (explanations, footnote marks,
conditions) is dropped, so no sentence of the source survives.
"""

import re

_FOOTNOTE = re.compile(r"\[(?:\d{1,2}|[a-z]|note \d+|citation needed)\]", re.I)

# British spellings throughout; American spellings and a few variants map onto them.
_SPELLING = {
    "color": "colour", "colors": "colours", "colorless": "colourless",
    "colourles": "colourless", "gray": "grey", "grayish": "greyish",
    "blueish": "bluish", "vermillion": "vermilion", "sulfur": "sulphur",
    "luster": "lustre", "greys": "grey", "greens": "green", "browns": "brown",
    "whitish": "whitish", "colourless": "colourless", "ocher": "ochre",
    # misspellings the data sets hold
    "colroless": "colourless", "yelloww": "yellow", "poink": "pink", "brack": "black",
    "palegreen": "pale-green",
}

_BASE_COLOURS = {
    "white", "yellow", "brown", "green", "colourless", "black", "blue", "grey", "red",
    "pink", "orange", "violet", "purple", "rose", "bronze", "olive", "golden", "gold",
    "silver", "tan", "lilac", "cream", "emerald", "amber", "beige", "silvery", "brass",
    "lavender", "azure", "indigo", "copper", "turquoise", "crimson", "salmon", "mauve",
    "cyan", "magenta", "scarlet", "ochre", "chocolate", "vermilion", "buff", "khaki",
    "cinnamon", "umber", "greyish", "greenish", "brownish", "reddish", "yellowish", "bluish", "pinkish",
    "blackish", "whitish", "purplish", "violetish", "orangish",
}
_COLOUR_MODIFIERS = {
    "pale", "light", "dark", "deep", "bright", "smoky", "milky", "creamy", "medium",
    "steel", "iron", "lead", "tin", "snow", "apple", "grass", "lemon", "honey", "straw",
    "sulphur", "canary", "sky", "blood", "brick", "cherry", "ruby", "flesh", "pistachio",
    "wax", "carmine", "clove", "velvet", "prussian", "off", "leaf", "saffron", "cadmium",
    "siskin", "chestnut", "apricot", "pearl", "dirty", "dull", "pea",
}

_COLOUR_SPLIT = re.compile(
    r"[,;/().:&\[\]]|\b(?:to|or|and|with|through|but|then|becoming|turning|when|in|on|if|"
    r"may|from|also|sometimes|usually|rarely|often|commonly|occasionally|due)\b")


def clean(text):
    """Footnote marks, line breaks and runs of blanks out; dashes and minus signs unified."""
    text = _FOOTNOTE.sub("", text)
    text = text.replace("\u2060", "")
    text = text.replace("\u2212", "-").replace("\u2013", "-").replace("\u2014", "-")
    text = text.replace("\u00a0", " ").replace("\u200b", "")
    return re.sub(r"\s+", " ", text).strip()


def _words(text):
    return [_SPELLING.get(w, w) for w in re.findall(r"[a-z]+(?:-[a-z]+)*", text.lower())]


def _is_colour_word(word):
    if word in _BASE_COLOURS or word in _COLOUR_MODIFIERS:
        return True
    parts = [_SPELLING.get(p, p) for p in word.split("-")]
    return len(parts) > 1 and all(p in _BASE_COLOURS or p in _COLOUR_MODIFIERS for p in parts)


def _normalise_compound(word):
    return "-".join(_SPELLING.get(p, p) for p in word.split("-"))


def colours(text, limit=8):
    """'Colorless, pale shades of yellow; gray[2]' -> 'Colourless, pale yellow, grey'."""
    result = []
    for chunk in _COLOUR_SPLIT.split(clean(text).lower()):
        kept = [_normalise_compound(w) for w in _words(chunk) if _is_colour_word(w)]
        # A phrase must end in a colour, not in a shade word: "pale", "gold leaf".
        if not kept or kept[-1].split("-")[-1] not in _BASE_COLOURS:
            continue
        phrase = " ".join(kept)
        if phrase not in result:
            result.append(phrase)
        if len(result) == limit:
            break
    return _capitalise(", ".join(result))


def _pick_terms(text, vocabulary, aliases=None, limit=8):
    aliases = aliases or {}
    found = []
    lowered = clean(text).lower()
    for phrase, term in aliases.items():
        lowered = lowered.replace(phrase, " " + term + " ")
    for word in _words(lowered):
        term = aliases.get(word, word)
        if term in vocabulary and term not in found:
            found.append(term)
    return _capitalise(", ".join(found[:limit]))


_LUSTRES = {"adamantine", "subadamantine", "vitreous", "subvitreous", "resinous", "pearly",
            "greasy", "silky", "waxy", "dull", "earthy", "metallic", "submetallic",
            "splendent", "oily"}
_LUSTRE_ALIASES = {"sub-vitreous": "subvitreous", "sub-metallic": "submetallic",
                   "sub-adamantine": "subadamantine", "glassy": "vitreous"}


def lustre(text):
    return _pick_terms(text, _LUSTRES, _LUSTRE_ALIASES)


_DIAPHANEITY = {"transparent", "semitransparent", "subtransparent", "translucent",
                "subtranslucent", "semitranslucent", "opaque"}
_DIAPHANEITY_ALIASES = {"semi-transparent": "semitransparent", "sub-transparent": "subtransparent",
                        "semi-translucent": "semitranslucent", "sub-translucent": "subtranslucent"}


# From seeing through to not at all: a mineral's diaphaneity is the span between two of these.
_DIAPHANEITY_SCALE = ["transparent", "semitransparent", "subtransparent", "translucent",
                      "subtranslucent", "semitranslucent", "opaque"]


def diaphaneity(text):
    """'Transparent, translucent, opaque' -> 'Transparent to opaque'."""
    found = _pick_terms(text, _DIAPHANEITY, _DIAPHANEITY_ALIASES).lower().split(", ")
    ranks = sorted(_DIAPHANEITY_SCALE.index(t) for t in found if t)
    if not ranks:
        return ""
    low, high = _DIAPHANEITY_SCALE[ranks[0]], _DIAPHANEITY_SCALE[ranks[-1]]
    return _capitalise(low if low == high else low + " to " + high)


_FRACTURES = {"conchoidal", "subconchoidal", "uneven", "irregular", "splintery", "hackly",
              "fibrous", "earthy", "even", "jagged", "micaceous", "stepped"}
_FRACTURE_ALIASES = {"sub-conchoidal": "subconchoidal", "step-like": "stepped"}


def fracture(text):
    return _pick_terms(text, _FRACTURES, _FRACTURE_ALIASES)


_TENACITIES = {"brittle", "sectile", "malleable", "ductile", "flexible", "elastic",
               "inelastic", "plastic"}
_TENACITY_ALIASES = {"not elastic": "inelastic", "non-elastic": "inelastic",
                     "flexibly": "flexible"}


def tenacity(text):
    return _pick_terms(text, _TENACITIES, _TENACITY_ALIASES)


_HABITS = {"acicular", "bladed", "botryoidal", "columnar", "cubic", "dendritic", "drusy",
           "equant", "fibrous", "foliated", "globular", "granular", "lamellar", "massive",
           "micaceous", "nodular", "octahedral", "platy", "prismatic", "pyramidal",
           "radiating", "reniform", "rhombohedral", "scalenohedral", "stalactitic", "tabular",
           "earthy", "dipyramidal", "bipyramidal", "spherulitic", "mammillary", "capillary",
           "wiry", "skeletal", "dodecahedral", "trapezohedral", "pisolitic", "oolitic",
           "concretionary", "compact", "powdery", "stubby", "elongated", "encrusting",
           "plumose", "rosettes", "flaky", "scaly", "cryptocrystalline", "microcrystalline",
           "euhedral", "anhedral", "disseminated", "coatings", "crusts", "needles", "fibres",
           "blocky", "lath-like", "hexagonal", "cuboctahedral", "pseudohexagonal"}
# Plural nouns name the habit as well as the adjective does ("cubes" for cubic crystals).
_HABIT_ALIASES = {"fibers": "fibres", "lathlike": "lath-like", "encrustations": "crusts",
                  "prism": "prismatic", "prisms": "prismatic", "cube": "cubic",
                  "cubes": "cubic", "octahedra": "octahedral", "octahedrons": "octahedral",
                  "octahedron": "octahedral", "pyramid": "pyramidal", "pyramids": "pyramidal",
                  "rhombohedra": "rhombohedral", "rhombohedrons": "rhombohedral",
                  "scalenohedra": "scalenohedral", "scalenohedrons": "scalenohedral",
                  "dodecahedra": "dodecahedral", "dodecahedrons": "dodecahedral",
                  "trapezohedra": "trapezohedral", "trapezohedrons": "trapezohedral",
                  "dipyramids": "dipyramidal", "bipyramids": "dipyramidal",
                  "bipyramidal": "dipyramidal", "plates": "platy", "tablets": "tabular",
                  "blades": "bladed", "columns": "columnar", "stalactites": "stalactitic",
                  "nodules": "nodular", "concretions": "concretionary",
                  "spherules": "spherulitic", "rosette": "rosettes", "needle": "needles",
                  "crust": "crusts", "coating": "coatings", "grains": "granular",
                  "needle-like": "acicular", "hair-like": "capillary", "flakes": "flaky",
                  "scales": "scaly", "fibrous": "fibrous"}


def habit(text):
    return _pick_terms(text, _HABITS, _HABIT_ALIASES, limit=6)


_QUALITIES = ["very perfect", "perfect", "excellent", "very good", "good", "distinct",
              "indistinct", "fair", "poor", "imperfect", "difficult", "none"]
_FORMS = ["basal", "prismatic", "rhombohedral", "cubic", "octahedral", "dodecahedral",
          "pinacoidal", "micaceous"]
_MILLER = re.compile(r"[{\[(]\s*(-?\d(?:[\d\s-]*\d)?)\s*[}\])]")


def miller(index):
    """A Miller index as written, with the bar of a four-index (hkil) one restored: i = -(h+k).

    '1011' -> '10-11', '0110' -> '01-10'; an index that is already signed or does not
    fit the rule stays as it is.
    """
    index = re.sub(r"\s+", "", index)
    if re.fullmatch(r"\d{4}", index):
        h, k, i, l = (int(c) for c in index)
        if i and h + k == i:
            return "%d%d-%d%d" % (h, k, i, l)
    return index


def _cleavage_phrases(text):
    parts = []
    for chunk in re.split(r"[;,]|\band\b", text):
        low = chunk.lower()
        low = re.sub(r"\b(?:none|not) observed\b|\bno cleavage\b|\babsent\b", "none", low)
        quality = next((q for q in _QUALITIES if re.search(r"\b" + q + r"\b", low)), None)
        form = next((f for f in _FORMS if re.search(r"\b" + f + r"\b", low)), None)
        index = _MILLER.search(chunk)
        words = [w for w in (quality, form) if w]
        if quality == "none":
            words = ["none"]
            index = None
        if not words and not index:
            continue
        if words == [quality] and not index and any(p.lower().startswith(quality) for p in parts):
            continue  # 'good on {010}, good': the bare repeat adds nothing
        phrase = " ".join(words)
        if index:
            phrase = (phrase + " on {" + miller(index.group(1)) + "}").strip()
        phrase = _capitalise(phrase)
        if phrase not in parts:
            parts.append(phrase)
    return "; ".join(parts[:4])


# The scraped pages run the quality class into the text: 'Distinct/Goodon {101}, good'.
_RUN_ON_QUALITY = re.compile(r"^(None Observed|Very Good|Distinct/Good|Poor/Indistinct|"
                             r"Imperfect/Fair|Perfect)(?=[A-Za-z{(\[]|$)")


def cleavage_and_parting(text):
    """'None, may show partings on {0001} and {1011}' -> ('None', 'On {0001}; On {10-11}').

    Everything after the word 'parting' describes the parting, not the cleavage.
    """
    text = clean(text)
    run_on = _RUN_ON_QUALITY.match(text)
    if run_on:
        rest = text[run_on.end():]
        quality = run_on.group(1).split("/")[-1]
        if not re.search(r"\b(?:" + "|".join(_QUALITIES) + r")\b", rest.split(",")[0].lower()):
            rest = quality + " " + rest
        text = rest
    split = re.search(r"\bpartings?\b", text, re.I)
    if not split:
        return _cleavage_phrases(text), ""
    return _cleavage_phrases(text[:split.start()]), parting(text[split.end():])


def cleavage(text):
    """'{001} perfect; {111} imperfect, may exhibit parting' -> 'Perfect on {001}; Imperfect on {111}'."""
    return cleavage_and_parting(text)[0]


def parting(text):
    """A parting text of its own: 'On {0001} and {10-11}' -> 'On {0001}; On {10-11}'."""
    text = re.split(r"\.\s", clean(text))[0]
    return _cleavage_phrases(re.sub(r"^\s*partings?\b", "", text, flags=re.I))


_NUMBER = r"(\d+(?:\.\d+)?\u00bd?|\u00bd)"
_RANGE = re.compile(_NUMBER + r"(?:\s*(?:-|to|\u2013)\s*" + _NUMBER + r")?")


def _number(text):
    if text.endswith("\u00bd"):
        return float((text[:-1] or "0")) + 0.5
    return float(text)


def _format_number(value):
    return ("%.3f" % value).rstrip("0").rstrip(".")


def _first_range(text, low, high):
    for match in _RANGE.finditer(text):
        a = _number(match.group(1))
        b = _number(match.group(2)) if match.group(2) else a
        if low <= a <= high and low <= b <= high and a <= b:
            return a, b, match.end()
    return None


def hardness(text):
    """'6.5 - 7[2] (lower in impure ...)' -> '6.5\u20137'."""
    # Halves are written '2+1⁄2', '2 1/2' or '2½': all read as 2.5.
    text = re.sub(r"(\d)\s*\+?\s*1\s*[/\u2044]\s*2", "\\1\u00bd", clean(text))
    found = _first_range(text, 1.0, 10.0)
    if not found:
        return ""
    a, b, _ = found
    return _format_number(a) if a == b else _format_number(a) + "\u2013" + _format_number(b)


def specific_gravity(text):
    """'3.32 (measured) 3.572 (calculated)' -> '3.32'; a value given only as calculated is marked."""
    text = clean(text)
    found = _first_range(text, 0.5, 25.0)
    if not found:
        return ""
    a, b, end = found
    value = _format_number(a) if a == b else _format_number(a) + "\u2013" + _format_number(b)
    if re.match(r"\s*\(?\s*calc", text[end:], re.I):
        value += " (calc.)"
    return value


_OPTIC = re.compile(r"\b(uniaxial|biaxial|isotropic)\b\s*(\((?:\+|-|\+/-|-/\+|\+ or -)\))?", re.I)


def optics(text):
    """'Uniaxial (-); low relief' -> 'Uniaxial (-)'."""
    match = _OPTIC.search(clean(text))
    if not match:
        return ""
    value = match.group(1).capitalize()
    if match.group(2):
        value += " " + match.group(2).replace(" or ", "/")
    return value


_SYSTEMS = ["triclinic", "monoclinic", "orthorhombic", "tetragonal", "trigonal", "hexagonal",
            "cubic", "isometric", "amorphous"]


def first_crystal_system(text):
    """The first crystal system word in a text: 'alpha: trigonal beta: hexagonal' -> 'trigonal'."""
    low = clean(text).lower()
    best = None
    for system in _SYSTEMS:
        position = low.find(system)
        if position >= 0 and (best is None or position < best[0]):
            best = (position, system)
    if not best:
        return ""
    return "cubic" if best[1] == "isometric" else best[1]


def _capitalise(text):
    return text[:1].upper() + text[1:]
