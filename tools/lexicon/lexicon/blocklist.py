"""Offensive words a language's lists must never use as an answer or in a clue."""

from lexicon import forms

# A block-list entry this long also blocks the words it begins ("arsch" blocks
# "arschloch"); shorter entries block only themselves, so that they do not take ordinary
# words with them.
PREFIX_BLOCK_LETTERS = 5
# In scripts written without spaces an entry this long blocks every text that holds it;
# two-cell entries would catch ordinary words (자지 in "자지 않고", "not sleeping").
INNER_BLOCK_CELLS = 3


def _fold(language, text):
    # Kana and Hangul keep their marks: folding them off would turn ガ into カ.
    return forms.folded(text) if language in forms.ALPHABETIC else text.strip()


def read(path, language):
    """One entry per line, "#" starts a comment."""
    entries = set()
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if line:
                entries.add(_fold(language, line))
                if language == "ja":
                    entries.add(forms.board_form("ja", line) or line)
    return entries


def is_blocked(language, entries, word):
    """True when the word is an entry, begins with a long entry, or (in scripts written
    without spaces) holds a long entry."""
    word = _fold(language, word)
    if word in entries:
        return True
    if language in forms.ALPHABETIC:
        return any(len(e) >= PREFIX_BLOCK_LETTERS and word.startswith(e) for e in entries)
    return any(len(e) >= INNER_BLOCK_CELLS and e in word for e in entries)


def clue_is_blocked(language, entries, clue):
    """True when a word of the clue is blocked (alphabetic languages) or the clue holds a
    long entry. Spaces in Korean part words, not phrases: "자지 않고" (not sleeping) is no
    blocked word, so there only long entries count."""
    if language in forms.ALPHABETIC:
        return any(is_blocked(language, entries, word) for word in clue.split())
    return any(len(e) >= INNER_BLOCK_CELLS and e in clue for e in entries)
