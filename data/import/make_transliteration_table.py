#!/usr/bin/env python3
"""Writes src/compiler/AnsiTransliterationTable.cpp: plain Windows-1252 spellings for the
characters the code page lacks (Latin letters with other accents, Greek and Cyrillic letters,
typographic symbols). Run once when the table is to grow; the output is committed.

    python3 data/import/make_transliteration_table.py > src/compiler/AnsiTransliterationTable.cpp
"""

import re
import sys
import unicodedata

RANGES = [(0x0100, 0x02AF), (0x02B0, 0x02FF), (0x0300, 0x036F), (0x0370, 0x03FF),
          (0x0400, 0x04FF), (0x1D00, 0x1DBF), (0x1E00, 0x1EFF), (0x1F00, 0x1FFF),
          (0x2000, 0x206F), (0x2070, 0x209F), (0x20A0, 0x20CF), (0x2100, 0x214F),
          (0x2150, 0x218F), (0x2190, 0x21FF), (0x2200, 0x22FF), (0x2460, 0x24FF),
          (0x25A0, 0x25FF), (0xFB00, 0xFB06), (0xFE00, 0xFE0F), (0xFEFF, 0xFEFF),
          (0xFF01, 0xFF5E)]

CYRILLIC = dict(zip(
    "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя",
    ["A", "B", "V", "G", "D", "E", "Yo", "Zh", "Z", "I", "Y", "K", "L", "M", "N", "O", "P",
     "R", "S", "T", "U", "F", "Kh", "Ts", "Ch", "Sh", "Shch", "", "Y", "", "E", "Yu", "Ya",
     "a", "b", "v", "g", "d", "e", "yo", "zh", "z", "i", "y", "k", "l", "m", "n", "o", "p",
     "r", "s", "t", "u", "f", "kh", "ts", "ch", "sh", "shch", "", "y", "", "e", "yu", "ya"]))
CYRILLIC.update({"Є": "Ye", "є": "ye", "І": "I", "і": "i", "Ї": "Yi", "ї": "yi", "Ў": "U",
                 "ў": "u", "Ґ": "G", "ґ": "g"})

SPECIAL = {
    "\u2010": "-", "\u2011": "-", "\u2012": "-", "\u2015": "-", "\u2032": "'", "\u2033": '"',
    "\u2035": "'", "\u2039": "\u2039", "\u2044": "/", "\u2052": "%", "\u2053": "~",
    "\u2212": "-", "\u2213": "-/+", "\u2215": "/", "\u2217": "*", "\u2219": "\u00b7",
    "\u22c5": "\u00b7", "\u2223": "|", "\u2236": ":", "\u223c": "~", "\u2248": "~",
    "\u2243": "~", "\u2245": "~", "\u2260": "!=", "\u2261": "=", "\u2264": "<=",
    "\u2265": ">=", "\u2266": "<=", "\u2267": ">=", "\u226a": "<<", "\u226b": ">>",
    "\u221e": "infinity", "\u2211": "Sum", "\u220f": "Product", "\u221a": "sqrt",
    "\u2192": "->", "\u2190": "<-", "\u2194": "<->", "\u21d2": "=>", "\u21d0": "<=",
    "\u21d4": "<=>", "\u2191": "^", "\u2193": "v", "\u2116": "No.", "\u2103": "\u00b0C",
    "\u2109": "\u00b0F", "\u212b": "\u00c5", "\u2126": "Ohm", "\u2122": "\u2122",
    "\u25a1": "[]", "\u25fb": "[]", "\u25fd": "[]", "\u25a0": "[]", "\u25cb": "o",
    "\u25cf": "\u2022", "\u25e6": "o", "\u2022": "\u2022", "\u02bc": "'", "\u02b9": "'",
    "\u02ba": '"', "\u02bb": "'", "\u02be": "'", "\u02bf": "'", "\u02c8": "'",
    "\u02cc": ",", "\u02d0": ":", "\u02da": "\u00b0", "\u0131": "i", "\u0138": "k",
    "\u0149": "'n", "\u017f": "s", "\u0259": "e", "\u018f": "E", "\u025b": "e",
    "\u0190": "E", "\u0254": "o", "\u0186": "O", "\u0269": "i", "\u0196": "I",
    "\u01dd": "e", "\u018e": "E", "\u0292": "z", "\u01b7": "Z", "\u0283": "sh",
    "\u01a9": "Sh", "\u0251": "a", "\u0261": "g", "\u026a": "I", "\u0280": "R",
    "\u03c2": "sigma", "\u00b5": "\u00b5",
}

SPACES = {c: " " for c in "\u2000\u2001\u2002\u2003\u2004\u2005\u2006\u2007\u2008\u2009\u200a\u202f\u205f"}
NOTHING = set("\u200b\u200c\u200d\u200e\u200f\u202a\u202b\u202c\u202d\u202e\u2060\u2061"
              "\u2062\u2063\u2064\u206a\u206b\u206c\u206d\u206e\u206f\ufeff")

GREEK_NAMES = {"FINAL SIGMA": "sigma", "LUNATE SIGMA SYMBOL": "sigma"}


def ansi(text):
    try:
        text.encode("cp1252")
        return all(not (0x80 <= ord(c) <= 0x9f) for c in text)
    except UnicodeEncodeError:
        return False


def from_name(char):
    name = unicodedata.name(char, "")
    match = re.match(r"LATIN (CAPITAL|SMALL) LETTER (\w+)(?: WITH .*| BAR| STROKE)?$", name)
    if match:
        letter = match.group(2)
        if len(letter) <= 2 and letter.isalpha():
            return letter if match.group(1) == "CAPITAL" else letter.lower()
        return None
    match = re.match(r"GREEK (CAPITAL|SMALL) LETTER (\w+(?: \w+)?)", name)
    if match:
        word = match.group(2).split(" WITH")[0]
        word = GREEK_NAMES.get(word, word).lower()
        if word.split()[0] in ("archaic", "yot", "koppa", "stigma", "digamma", "sampi", "sho", "san", "heta"):
            return None
        word = word.split()[0]
        return word.capitalize() if match.group(1) == "CAPITAL" else word
    match = re.match(r"(SUPERSCRIPT|SUBSCRIPT) (ZERO|ONE|TWO|THREE|FOUR|FIVE|SIX|SEVEN|EIGHT|NINE|PLUS SIGN|MINUS|EQUALS SIGN|LEFT PARENTHESIS|RIGHT PARENTHESIS|LATIN SMALL LETTER (\w))$", name)
    if match:
        words = {"ZERO": "0", "ONE": "1", "TWO": "2", "THREE": "3", "FOUR": "4", "FIVE": "5",
                 "SIX": "6", "SEVEN": "7", "EIGHT": "8", "NINE": "9", "PLUS SIGN": "+",
                 "MINUS": "-", "EQUALS SIGN": "=", "LEFT PARENTHESIS": "(",
                 "RIGHT PARENTHESIS": ")"}
        return words.get(match.group(2)) or match.group(3).lower()
    return None


def spelling(char):
    if char in NOTHING or unicodedata.combining(char):
        return ""
    if char in SPACES:
        return " "
    if char in SPECIAL:
        return SPECIAL[char]
    if char in CYRILLIC:
        return CYRILLIC[char]
    decomposed = unicodedata.normalize("NFKD", char)
    base = "".join(c for c in decomposed if not unicodedata.combining(c))
    marks = [c for c in decomposed if unicodedata.combining(c)]
    if base and marks:
        composed = unicodedata.normalize("NFC", base[0] + marks[0]) + base[1:]
        if ansi(composed):
            return composed
    if base and base != char and ansi(base):
        return base
    if base and base != char and all(ansi(c) or spelling(c) is not None for c in base):
        return "".join(spelling(c) if not ansi(c) else c for c in base)
    return from_name(char)


def cxx_string(text):
    out = []
    data = text.encode("cp1252")
    for i, c in enumerate(data):
        if 0x20 <= c < 0x7f and chr(c) not in '"\\?':
            out.append(chr(c))
        else:
            # A hex escape swallows the hex digits after it, so the literal is split there.
            follows_hex = i + 1 < len(data) and chr(data[i + 1]) in "0123456789abcdefABCDEF"
            out.append("\\x%02X" % c + ('""' if follows_hex else ""))
    return '"' + "".join(out) + '"'


def main():
    pairs = []
    for low, high in RANGES:
        for code in range(low, high + 1):
            char = chr(code)
            if ansi(char) or not unicodedata.name(char, ""):
                continue
            text = spelling(char)
            if text is None or not ansi(text):
                continue
            pairs.append((code, text))
    out = sys.stdout
    out.write("// Generated by data/import/make_transliteration_table.py from the Unicode character\n")
    out.write("// data; edit that script, not this file.\n")
    out.write('#include "compiler/AnsiTransliterationTable.h"\n\n')
    out.write("namespace {\n\n")
    # One pair a line keeps the table readable and its regenerated diffs small.
    out.write("// clang-format off\n")
    out.write("constexpr TransliterationPair kPairs[] = {\n")
    for code, text in pairs:
        out.write("    {0x%04X, %s},\n" % (code, cxx_string(text)))
    out.write("};\n// clang-format on\n\n} // namespace\n\n")
    out.write("std::span<const TransliterationPair> GetTransliterationTable() {\n")
    out.write("    return kPairs;\n}\n")
    sys.stderr.write("%d characters\n" % len(pairs))


if __name__ == "__main__":
    main()
