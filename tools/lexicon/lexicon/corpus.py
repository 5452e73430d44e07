"""Word counts of a language's running text, a sign of which answers are everyday words."""

import glob
import os
import re

from lexicon import forms

# The fortune-cookie files of Debian's fortunes packages: sayings, jokes and anecdotes in
# plain everyday language. Russian ships each file in KOI8-R and again as UTF-8 (".u8").
SOURCES = {
    "de": ("/usr/share/games/fortunes/de/*", "fortunes-de"),
    "ru": ("/usr/share/games/fortunes/ru/*.u8", "fortunes-ru"),
    "pt": ("/usr/share/games/fortunes/brasil", "fortunes-br"),
}
_WORD = re.compile(r"[^\W\d_]+")


def files_of(language):
    pattern = SOURCES.get(language, (None,))[0]
    if pattern is None:
        return []
    return sorted(p for p in glob.glob(pattern) if os.path.isfile(p) and not p.endswith(".dat"))


def count_words(language, texts):
    """Board form -> occurrences in `texts` (an iterable of strings)."""
    counts = {}
    for text in texts:
        for word in _WORD.findall(text):
            form = forms.board_form(language, word)
            if form is not None:
                counts[form] = counts.get(form, 0) + 1
    return counts


def counts_of(language):
    """The word counts of the language's corpus files; empty when it has none."""
    def texts():
        for path in files_of(language):
            with open(path, encoding="utf-8", errors="replace") as f:
                yield f.read()
    return count_words(language, texts())


def everyday(answers, counts, size, least=2):
    """The `size` answers the corpus uses most (each at least `least` times): the everyday
    words that should make up the first stages."""
    used = [a for a in answers if counts.get(a, 0) >= least]
    used.sort(key=lambda a: (-counts[a], a))
    return frozenset(used[:size])
