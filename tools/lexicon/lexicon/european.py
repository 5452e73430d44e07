"""Answers and synonym clues for the alphabetic languages, from a thesaurus and the spell
checkers."""

import functools
import hashlib
import re

from lexicon import blocklist, forms, spelling

# Thesaurus, spell-checking dictionaries (hunspell, aspell) of each language.
SOURCES = {
    "de": ("/usr/share/openthesaurus-de/openthesaurus.txt", "openthesaurus", "de_DE", "de_DE"),
    "fr": ("/usr/share/mythes/thes_fr.dat", "mythes", "fr_FR", "fr"),
    "es": ("/usr/share/mythes/th_es_ES_v2.dat", "mythes", "es_ES", "es"),
    "pt": ("/usr/share/mythes/th_pt_PT_v2.dat", "mythes", "pt_PT", "pt_PT"),
    "ru": ("/usr/share/mythes/th_ru_RU_v2.dat", "mythes", "ru_RU", "ru"),
}

CLUE_TERMS = 2  # synonyms per clue
MAX_CLUE_TERM = 24  # characters of one synonym in a clue
MAX_CLUE = 40  # characters of a whole clue
# German writes nouns with a capital; the other languages' capitalised words are names.
_CAPITALISED_OK = {"de"}
_SINGLE_WORD = re.compile(r"^[^\W\d_]+$")


class Entry:
    __slots__ = ("answer", "clue", "share", "source")

    def __init__(self, answer, clue, share, source):
        self.answer = answer  # board form
        self.clue = clue
        self.share = share  # synonym sets the answer is a clean member of
        self.source = source  # the answer as the thesaurus writes it


def _answer_shaped(language, text):
    if not _SINGLE_WORD.match(text):
        return False
    if text[0].isupper() and language not in _CAPITALISED_OK:
        return False
    return len(text) == 1 or not text.isupper()  # no abbreviations


def _edit_distance_at_most_one(a, b):
    if abs(len(a) - len(b)) > 1:
        return False
    if len(a) > len(b):
        a, b = b, a
    i = 0
    while i < len(a) and a[i] == b[i]:
        i += 1
    return a[i:] == b[i + 1:] or (len(a) == len(b) and a[i + 1:] == b[i + 1:])


def fit_as_clue(language, term, answer_source, blocked):
    """True when a synonym may clue the answer: short, clean, no word of it shares the
    answer's stem, not a spelling variant of the answer, nothing offensive in it."""
    return _fit_alone(language, term, frozenset(blocked)) and _fit_for(language, term.text,
                                                                     answer_source)


@functools.lru_cache(maxsize=None)
def _fit_alone_text(language, text, clean, blocked):
    if not clean or len(text) > MAX_CLUE_TERM or "..." in text:
        return False
    return not blocklist.clue_is_blocked(language, blocked, text)


def _fit_alone(language, term, blocked):
    return _fit_alone_text(language, term.text, term.clean, blocked)


def _fit_for(language, text, answer_source):
    if forms.clue_leaks(language, text, answer_source):
        return False
    return not _edit_distance_at_most_one(forms.folded(text), forms.folded(answer_source))


def build(language, sets, blocked, accepted):
    """The entries of `language` from its synonym sets, most shared answers first.

    `accepted`: the set of source words the spell checkers accept."""
    share = {}
    for synset in sets:
        for term in {t.text for t in synset.terms if t.clean}:
            share[term] = share.get(term, 0) + 1

    best = {}  # board form -> Entry
    for source, count in share.items():
        if source not in accepted:
            continue
        form = forms.board_form(language, source)
        if form is None or not forms.cells_in_range(language, form):
            continue
        if blocklist.is_blocked(language, blocked, source):
            continue
        clue = choose_clue(language, source, sets_of(source, sets), share, blocked)
        if clue is None:
            continue
        previous = best.get(form)
        if previous is None or (count, source) > (previous.share, previous.source):
            best[form] = Entry(form, clue, count, source)
    return sorted(best.values(), key=lambda e: (-e.share, _mix(e.answer)))


def sets_of(source, sets, _index={}):
    # The sets are indexed by term once per list of sets.
    key = id(sets)
    if _index.get("key") != key:
        _index.clear()
        _index["key"] = key
        by_term = {}
        for synset in sets:
            for term in synset.terms:
                if term.clean:
                    by_term.setdefault(term.text, []).append(synset)
        _index["by_term"] = by_term
    return _index["by_term"].get(source, [])


def choose_clue(language, source, candidate_sets, share, blocked):
    """The clue from the answer's main sense. A synonym that stands with the answer in many
    sets is a close one ("Haus" and "Gebäude"), so each fit synonym counts the answer's sets
    it is in; the set whose best two synonyms count most is the main sense, and its
    synonyms are taken closest first (then the most shared, then the shortest)."""
    blocked = frozenset(blocked)
    fit_sets = []
    together = {}
    for synset in candidate_sets:
        fit = []
        for term in synset.terms:
            if term.text != source and term.text not in fit and \
                    _fit_alone(language, term, blocked):
                fit.append(term.text)
        for text in fit:
            together[text] = together.get(text, 0) + 1
        if fit:
            fit_sets.append(fit)
    best_terms, best_score = None, None
    for fit in fit_sets:
        fit.sort(key=lambda t: (-together[t], -share.get(t, 0), len(t), t))
        # The checks against the answer are dearer, so only the leading terms get them.
        top = []
        for text in fit:
            if _fit_for(language, text, source):
                top.append(text)
                if len(top) == CLUE_TERMS:
                    break
        if not top:
            continue
        score = (sum(together[t] for t in top), len(top), sum(share.get(t, 0) for t in top))
        if best_score is None or score > best_score:
            best_terms, best_score = top, score
    if best_terms is None:
        return None
    clue = ""
    for term in best_terms:
        joined = term if not clue else clue + ", " + term
        if len(joined) > MAX_CLUE:
            break
        clue = joined
    return clue or None


def _mix(text):
    # Words that tie on share are mixed by a fixed hash so every stretch of the list holds
    # words of every length.
    return hashlib.sha1(text.encode("utf-8")).hexdigest()


def candidate_words(language, sets):
    """The single words of the sets that could be answers, for the spell checkers."""
    words = set()
    for synset in sets:
        for term in synset.terms:
            if term.clean and _answer_shaped(language, term.text):
                words.add(term.text)
    return sorted(words)


def spell_checked(language, words):
    _, _, hunspell_dict, aspell_dict = SOURCES[language]
    kept = spelling.hunspell_accepts(hunspell_dict, words)
    return kept & spelling.aspell_accepts(aspell_dict, sorted(kept))
