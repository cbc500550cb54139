"""Place names: the usual spelling of a country, and the small words of names in lower case."""

import re

# The locality list spells these countries one way and the type-locality column another;
# the locality list's spelling wins, as it is the one the locality search knows.
COUNTRY_SPELLINGS = {
    "United Kingdom": "UK",
    "Democratic Republic of the Congo": "DR Congo",
    "Democratic Republic of Congo": "DR Congo",
    "Republic of the Congo": "Republic of Congo (Brazzaville)",
    "Brasil": "Brazil",
    "Itay": "Italy",
}

# Particles that are lower case inside a name ("Crater of Diamonds", "Morro do Chapéu");
# the articles only after one of them ("Sierra de la Ventana", but "Mina La Esperanza").
_PARTICLES = {"of", "do", "da", "de", "di", "du", "del", "dos", "das", "des", "von", "van",
              "am", "im", "y", "and"}
_ARTICLES = {"la", "le", "las", "los", "les"}


def name_case(part):
    """'Crater Of Diamonds' -> 'Crater of Diamonds'; the first word keeps its capital."""
    words = part.split(" ")
    for i in range(1, len(words)):
        low = words[i].lower()
        if words[i] != low.capitalize():
            continue  # only a capitalised particle was capitalised by the data set
        before = words[i - 1].lower()
        if low in _PARTICLES or (low in _ARTICLES and before in _PARTICLES):
            words[i] = low
    return " ".join(words)


def country(text):
    """A type-locality value in the locality list's spelling; '' for an unknown ('?') one.

    'United Kingdom / Italy' -> 'UK / Italy', 'Russia (Meteorite)' -> 'Russia (meteorite)'.
    """
    text = re.sub(r"\s+", " ", text).strip()
    if text.lower().startswith("unknown") or text.strip("? ") == "":
        return ""
    parts = []
    for part in re.split(r"\s*/\s*", text):
        match = re.match(r"(.*?)(\s*(?:\(.*\)|\?))?$", part)
        name, rest = match.group(1), (match.group(2) or "")
        parts.append(name_case(COUNTRY_SPELLINGS.get(name, name)) + rest.replace("(Meteorite)", "(meteorite)"))
    return " / ".join(parts)
