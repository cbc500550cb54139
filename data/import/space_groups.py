"""Space-group symbols: one notation, and the crystal system each one belongs to.

Symbols are Hermann-Mauguin short symbols as the RRUFF export writes them: a lattice
letter, then terms such as "2_1/c", "-3", "m"; "_" marks a one-digit screw subscript.
"""

import re

# Full symbols and odd spellings the export uses for a few standard groups.
_ALIASES = {"I2_1/a-3": "Ia-3", "P4/m-32/m": "Pm-3m", "R-32/c": "R-3c", "Pm:1": "Pm"}

_TERM = re.compile(r"-?\d(?:_\d)?(?:/[a-z])?|[a-z]")

SYSTEMS = ["Triclinic", "Monoclinic", "Orthorhombic", "Tetragonal", "Trigonal", "Hexagonal",
           "Cubic"]


def normalise(symbol):
    """'Fm3m' -> 'Fm-3m', 'Pa3' -> 'Pa-3', 'P43n' -> 'P-43n': the bars of the cubic groups kept."""
    symbol = re.sub(r"\s+", "", symbol)
    symbol = _ALIASES.get(symbol, symbol)
    # In m-3 and m-3m the 3 is always barred; in -43m the 4 is.
    symbol = re.sub(r"^([PFI][mnad])3(?=[mncd]?$)", r"\1-3", symbol)
    return re.sub(r"^([PFI])43([mncd])$", r"\1-43\2", symbol)


def terms(symbol):
    """'P6_3/mmc' -> ['6_3/m', 'm', 'c']; None when the symbol is not of that form."""
    match = re.fullmatch(r"([PABCFIR])((?:" + _TERM.pattern + r")+)", symbol)
    return _TERM.findall(match.group(2)) if match else None


def system_of(symbol):
    """The crystal system of a space group ('Fd-3m' -> 'Cubic'), or '' when it cannot be told."""
    parts = terms(normalise(symbol))
    if not parts:
        return ""
    first = parts[0].lstrip("-")
    if len(parts) >= 2 and parts[1] in ("3", "-3") and first[0] not in "36":
        return "Cubic"
    if symbol.startswith("R") or first.startswith("3"):
        return "Trigonal"
    if first.startswith("6"):
        return "Hexagonal"
    if first.startswith("4"):
        return "Tetragonal"
    axes = [p for p in parts if p not in ("1", "-1")]
    if not axes:
        return "Triclinic"
    return {1: "Monoclinic", 3: "Orthorhombic"}.get(len(axes), "")


def family(system):
    """Trigonal and hexagonal groups share the hexagonal family; the RRUFF list says 'hexagonal' for both."""
    return "Hexagonal" if system in ("Trigonal", "Hexagonal") else system


def choose(groups, system_votes, preferred=None, exact_votes=()):
    """The crystal system and space group of a species.

    groups: the space groups the export lists, in its order. system_votes: (system, weight)
    pairs from the sources. The family with the most weight wins; the space group is the
    first listed of that family (or `preferred` when it is one of them), and the system is
    then the space group's own. exact_votes, from sources that tell trigonal from hexagonal,
    choose between the two. With no group of the winning family the first listed group
    decides; with no group at all the votes give the system alone.
    """
    groups = [normalise(g) for g in groups if g.strip()]
    weights = {}
    for system, weight in system_votes:
        if system:
            weights[family(system)] = weights.get(family(system), 0) + weight
    if not weights:
        for group in groups:
            if system_of(group):
                return system_of(group), group
        return "", ""
    best = max(weights, key=lambda f: (weights[f], -list(weights).index(f)))
    fitting = [g for g in groups if family(system_of(g)) == best]
    exact = {}
    for system, weight in exact_votes:
        if family(system) == best and system:
            exact[system] = exact.get(system, 0) + weight
    if exact:
        named = max(exact, key=lambda s: (exact[s], -list(exact).index(s)))
        fitting.sort(key=lambda g: system_of(g) != named)  # stable: the export's order stays
    if preferred and normalise(preferred) in fitting:
        fitting.insert(0, normalise(preferred))
    if fitting:
        return system_of(fitting[0]), fitting[0]
    # A listed space group outweighs the votes: the system is then the group's own.
    for group in groups:
        if system_of(group):
            return system_of(group), group
    if best == "Hexagonal":
        # No group to tell trigonal from hexagonal: the votes that name one decide.
        return (named if exact else "Hexagonal"), ""
    return best, ""


def markup(symbol):
    """The export's 'P6_3mc' (one digit after '_') -> the source markup 'P6_3_mc'."""
    return re.sub(r"_(\d)", r"_\1_", symbol.strip())
