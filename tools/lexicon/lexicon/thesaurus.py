"""Synonym sets from the thesauri: the MyThes format of the office thesauri and the plain
OpenThesaurus text export."""

import re

_MARK = re.compile(r"\(([^()]*)\)")

# Marks after a term that make it unfit as an answer or a clue: register (colloquial,
# vulgar, dated, technical, regional, figurative), broader terms, antonyms, grammar
# fragments. German marks come from OpenThesaurus; the others head MyThes meaning lines.
_ANTONYM_MARKS = {"Antonym", "antonym", "антоним", "Antónimo", "antónimo", "Antonyme",
                  "Antónimos"}
_BAD_MARKS = {
    "ugs.", "derb", "vulg.", "veraltet", "fachspr.", "fig.", "geh.", "abwertend", "salopp",
    "regional", "schweiz.", "österr.", "engl.", "lat.", "ital.", "franz.", "span.",
    "Oberbegriff", "Unterbegriff", "Antonym", "scherzhaft", "ironisch", "Jargon", "Slang",
    "selten", "historisch", "norddeutsch", "süddeutsch", "bairisch", "Amtsdeutsch",
    "Papierdeutsch", "literarisch", "poetisch", "militärisch", "Rotwelsch", "beleidigend",
    "Schimpfwort", "obsolet", "Neologismus", "Anglizismus", "Kindersprache", "jiddisch",
    "antonym", "антоним", "связанный термин", "сходный термин", "Antónimo", "antónimo",
    "Antonyme", "Antónimos",
}


class Term:
    __slots__ = ("text", "clean")

    def __init__(self, text, clean):
        self.text = text
        self.clean = clean  # no mark that keeps it out of answers and clues


class Synset:
    __slots__ = ("pos", "terms", "head")

    def __init__(self, pos, terms, head=None):
        self.pos = pos
        self.terms = terms
        self.head = head  # the MyThes headword the meaning is listed under; None in OpenThesaurus


def parse_term(raw):
    """A thesaurus term with its marks taken off: ("Heim (ugs.)") -> Term("Heim", False)."""
    marks = []
    for group in _MARK.findall(raw):
        marks.extend(part.strip() for part in group.split(","))
    text = " ".join(_MARK.sub(" ", raw).split())
    clean = not any(mark in _BAD_MARKS for mark in marks)
    return Term(text, clean)


def read_openthesaurus(lines):
    """One synonym set per line, terms separated by ";", "#" comment lines."""
    sets = []
    for line in lines:
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        terms = [parse_term(raw) for raw in line.split(";")]
        terms = [t for t in terms if t.text]
        if len(terms) >= 2:
            sets.append(Synset("", terms))
    return sets


def read_mythes(lines, antonyms=None):
    """MyThes: an encoding line, then per headword "word|n" followed by n meaning lines
    "(part of speech)|synonym|synonym...". Each meaning with its headword is one set; a
    meaning headed by an antonym or a related-term mark is left out. Sets repeated under
    several headwords are kept once.

    `antonyms`, when given, collects the antonym lines both ways: word -> set of words."""
    sets = []
    seen = set()
    it = iter(lines)
    next(it, None)
    for line in it:
        head, sep, count = line.rstrip("\n").rpartition("|")
        if not sep or not count.strip().isdigit():
            continue
        headword = head.strip()
        for _ in range(int(count)):
            meaning = next(it, "")
            fields = meaning.rstrip("\n").split("|")
            pos = fields[0].strip().strip("()").strip()
            if pos in _ANTONYM_MARKS and antonyms is not None:
                for raw in fields[1:]:
                    other = parse_term(raw).text
                    if other:
                        antonyms.setdefault(headword, set()).add(other)
                        antonyms.setdefault(other, set()).add(headword)
            if pos in _BAD_MARKS:
                continue
            terms = [parse_term(headword)] + [parse_term(raw) for raw in fields[1:]]
            terms = [t for t in terms if t.text]
            key = frozenset(t.text for t in terms)
            if len(terms) < 2 or key in seen:
                continue
            seen.add(key)
            sets.append(Synset(pos, terms, headword))
    return sets


def read_file(path, kind, antonyms=None):
    """Reads a thesaurus file in its own encoding (the first line of a MyThes file names
    it; OpenThesaurus is UTF-8). `antonyms` as for read_mythes."""
    if kind == "openthesaurus":
        with open(path, encoding="utf-8") as f:
            return read_openthesaurus(f)
    with open(path, "rb") as f:
        first = f.readline().decode("ascii", "replace").strip().lstrip("\ufeff")
    encoding = {"ISO8859-1": "latin-1", "ISO8859-15": "iso8859-15", "KOI8-R": "koi8-r"}.get(
        first.replace("\ufeff", "").replace("ï»¿", ""), "utf-8")
    with open(path, encoding=encoding, errors="replace") as f:
        return read_mythes(f, antonyms)
