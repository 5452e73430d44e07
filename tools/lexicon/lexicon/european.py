"""Answers and synonym clues for the alphabetic languages, from a thesaurus and the spell
checkers."""

import functools
import hashlib
import math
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
    if not clean or len(text) > MAX_CLUE_TERM or not _PLAIN_CLUE.match(text):
        return False
    return not blocklist.clue_is_blocked(language, blocked, text)


def _fit_alone(language, term, blocked):
    return _fit_alone_text(language, term.text, term.clean, blocked)


# A clue synonym is plain words: letters, spaces, hyphens and apostrophes. Anything else
# ("dieser = vorher erwähnt", "Antonym: …", "a/b") is an annotation, not a synonym.
_PLAIN_CLUE = re.compile(r"^[^\W\d_]+(?:[ '’-][^\W\d_]+)*$")
SHORT_VARIANT = 4  # keys this short must agree exactly to count as one word's spellings


def is_variant(text, answer_source):
    """True when a synonym is a spelling of the answer: one edit apart as written, or the
    same word once the spellings a language writes two ways are reduced ("Graphik" and
    "Grafik", "móbil" and "móvel")."""
    if _edit_distance_at_most_one(forms.folded(text), forms.folded(answer_source)):
        return True
    a, b = forms.spelling_key(text), forms.spelling_key(answer_source)
    if min(len(a), len(b)) <= SHORT_VARIANT:
        return a == b
    return _edit_distance_at_most_one(a, b)


def _fit_for(language, text, answer_source):
    if forms.clue_leaks(language, text, answer_source):
        return False
    return not is_variant(text, answer_source)


def build(language, sets, blocked, accepted, antonyms=None, excluded=frozenset(),
          common=frozenset()):
    """The entries of `language` from its synonym sets in difficulty order: the answers
    on the everyday list `common` (board forms) first, each group most shared first.

    `accepted`: the set of source words the spell checkers accept; `antonyms`: word ->
    words listed as its antonyms (never a clue); `excluded`: board forms never answers."""
    antonyms = antonyms or {}
    share = {}
    for synset in sets:
        for term in {t.text for t in synset.terms if t.clean}:
            share[term] = share.get(term, 0) + 1

    hub = hub_share(share)
    best = {}  # board form -> Entry
    for source, count in share.items():
        if source not in accepted:
            continue
        form = forms.board_form(language, source)
        if form is None or not forms.cells_in_range(language, form):
            continue
        if form in excluded or blocklist.is_blocked(language, blocked, source):
            continue
        clue = choose_clue(language, source, sets_of(source, sets), share, blocked,
                           antonyms.get(source, ()), hub)
        if clue is None:
            continue
        previous = best.get(form)
        if previous is None or (count, source) > (previous.share, previous.source):
            best[form] = Entry(form, clue, count, source)
    return sorted(best.values(),
                  key=lambda e: (e.answer not in common, -e.share, _mix(e.answer)))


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


HUB_PERCENTILE = 0.99  # terms in more sets than this share of all terms are hubs


def hub_share(share):
    """The number of sets above which a term is a hub of the thesaurus: a word listed in
    so many senses ("сила", "fruit", "ungewöhnlich") that it stands with almost anything."""
    values = sorted(share.values())
    return values[int(len(values) * HUB_PERCENTILE)] if values else 1


def closeness(together, share, hub):
    """How close a synonym is to the answer: the answer's sets it stands in, weighed down
    when the synonym is a hub, which shares many of the answer's sets without being a
    close synonym."""
    return together * min(1.0, math.sqrt(hub / max(share, 1)))


def choose_clue(language, source, candidate_sets, share, blocked, antonyms=(), hub=None):
    """The clue from the answer's main sense. A synonym that stands with the answer in many
    sets is a close one ("Haus" and "Gebäude"), so each fit synonym counts the answer's sets
    it is in; the sense is the set whose best two synonyms are closest (see closeness), and
    its synonyms are taken most often together with the answer first (then the most
    shared, then the shortest). When the answer is a headword of the thesaurus, its own
    meaning lines are its senses; lines of other headwords that list it (often a loose
    sense such as "many" for "гибель") only count as evidence. Antonyms never clue."""
    blocked = frozenset(blocked)
    if hub is None:
        hub = hub_share(share)
    fit_sets = []
    together = {}
    own = any(synset.head == source for synset in candidate_sets)
    for synset in candidate_sets:
        fit = []
        for term in synset.terms:
            if term.text != source and term.text not in fit and \
                    term.text not in antonyms and _fit_alone(language, term, blocked):
                fit.append(term.text)
        for text in fit:
            together[text] = together.get(text, 0) + 1
        if fit and (not own or synset.head == source):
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
        score = (sum(closeness(together[t], share.get(t, 0), hub) for t in top), len(top),
                 sum(share.get(t, 0) for t in top))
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


def read_words(path, language):
    """Board forms of a word list: one word per line, "#" starts a comment; a missing
    file is an empty list. Used for the answers a language leaves out although its
    sources take them (archaic or odd words the rules cannot tell from everyday ones) and
    for its list of everyday words."""
    excluded = set()
    try:
        with open(path, encoding="utf-8") as f:
            for line in f:
                word = line.split("#", 1)[0].strip()
                form = forms.board_form(language, word) if word else None
                if form:
                    excluded.add(form)
    except FileNotFoundError:
        pass
    return frozenset(excluded)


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
