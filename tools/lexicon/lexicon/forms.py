"""How an answer is written on the board, which cells each language allows, and when a clue
gives its answer away."""

import functools
import unicodedata

# Letters each language's board shows (besides A-Z for the Latin ones).
_LATIN = set("ABCDEFGHIJKLMNOPQRSTUVWXYZ")
_EXTRA = {
    "en": "",
    "de": "ÄÖÜ",
    "fr": "ÀÂÆÇÉÈÊËÎÏÔŒÙÛÜŸ",
    "es": "ÁÉÍÑÓÚÜ",
    "pt": "ÁÂÃÀÇÉÊÍÓÔÕÚÜ",
}
_CYRILLIC = set("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ")

# Small kana are written full size on the board: the keyboard shows one size of each kana.
_SMALL_KANA = dict(zip("ァィゥェォッャュョヮヵヶ", "アイウエオツヤユヨワカケ"))
_KATAKANA = {chr(c) for c in range(0x30A1, 0x30FB)} - set(_SMALL_KANA) | {"ー"}

# Lengths in board cells, as the boards and the keyboard allow them.
LENGTHS = {
    "en": (3, 10), "de": (3, 10), "fr": (3, 10), "es": (3, 10), "pt": (3, 10), "ru": (3, 10),
    "ja": (2, 8), "ko": (2, 5), "zh_cn": (2, 4), "zh_tw": (2, 4),
}
LANGUAGES = tuple(LENGTHS)
ALPHABETIC = ("en", "de", "fr", "es", "pt", "ru")


def is_cell(language, ch):
    """True when `ch` is a letter the board of `language` shows."""
    if language in _EXTRA:
        return ch in _LATIN or ch in _EXTRA[language]
    if language == "ru":
        return ch in _CYRILLIC
    if language == "ja":
        return ch in _KATAKANA
    if language == "ko":
        return 0xAC00 <= ord(ch) <= 0xD7A3
    if language in ("zh_cn", "zh_tw"):
        return 0x4E00 <= ord(ch) <= 0x9FFF or 0x3400 <= ord(ch) <= 0x4DBF
    raise ValueError("unknown language " + language)


def board_form(language, word):
    """The answer as the board writes it: upper case with the language's accents kept
    (German ß becomes SS, as the upper case of ß is written), kana in katakana with small
    kana full size. Returns None when a character is not a cell of the language."""
    word = unicodedata.normalize("NFC", word.strip())
    if language in ALPHABETIC:
        form = word.upper()  # Python writes ß as SS in upper case
    elif language == "ja":
        form = "".join(_SMALL_KANA.get(_katakana(ch), _katakana(ch)) for ch in word)
    else:
        form = word
    if not form or not all(is_cell(language, ch) for ch in form):
        return None
    return form


def _katakana(ch):
    code = ord(ch)
    if 0x3041 <= code <= 0x3096:  # hiragana to the katakana of the same sound
        return chr(code + 0x60)
    return ch


def cells_in_range(language, form):
    low, high = LENGTHS[language]
    return low <= len(form) <= high


@functools.lru_cache(maxsize=None)
def folded(text):
    """Lower case without accents (and ё as е), for comparing words across spellings."""
    text = unicodedata.normalize("NFD", text.lower().replace("ß", "ss"))
    text = "".join(ch for ch in text if not unicodedata.combining(ch))
    return unicodedata.normalize("NFC", text)


@functools.lru_cache(maxsize=None)
def words_of(text):
    """The words of a text, folded, split at everything that is not a letter (a tuple)."""
    out, current = [], []
    for ch in folded(text):
        if ch.isalpha():
            current.append(ch)
        elif current:
            out.append("".join(current))
            current = []
    if current:
        out.append("".join(current))
    return tuple(out)


STEM_PREFIX = 5  # words that agree in this many first letters share a stem
SHORT_STEM_SLACK = 1  # shorter words share a stem when they agree in all but this many
SHORTEST_STEM = 4  # but never fewer letters than this ("lint" and "linen" do not)


def shares_stem(word, answer, inner=True):
    """True when a folded clue word and a folded answer are the same word, one inside the
    other, or begin with the same stem ("haus" and "hauser", "maison" and "maisonnee",
    "dom" and "doma").

    With `inner` False a clue word inside the answer counts only at its start: English
    compounds such as "bedroom" may be clued with "room", as the English database does."""
    a, b = word, answer
    if not a or not b:
        return False
    if a == b:
        return True
    if min(len(a), len(b)) >= 3:
        if b in a or (a in b and (inner or b.startswith(a))):
            return True
    prefix = 0
    for x, y in zip(a, b):
        if x != y:
            break
        prefix += 1
    need = min(STEM_PREFIX, max(SHORTEST_STEM, min(len(a), len(b)) - SHORT_STEM_SLACK))
    return prefix >= need


# Inflection and derivation endings (folded) that the root comparison takes off, longest
# first: "дарить" and "даровать" share the root "дар", "Bemerkung" and "bemerken" "bemerk".
_ENDINGS = {
    "de": ("ungen", "ung", "heit", "keit", "lich", "isch", "chen", "ern", "eln", "en", "er",
           "es", "el", "e", "n", "s", "t"),
    "fr": ("ations", "ation", "ements", "ement", "euses", "euse", "eurs", "eur", "ees", "ee",
           "es", "er", "ir", "re", "e", "s"),
    "es": ("aciones", "acion", "ciones", "cion", "mente", "ados", "adas", "idos", "idas",
           "ado", "ada", "ido", "ida", "ar", "er", "ir", "os", "as", "es", "o", "a", "e"),
    "pt": ("acoes", "acao", "coes", "cao", "mente", "ados", "adas", "idos", "idas", "ado",
           "ada", "ido", "ida", "ar", "er", "ir", "os", "as", "es", "o", "a", "e"),
    "ru": ("ование", "евание", "ывание", "ивание", "овать", "евать", "ывать", "ивать", "ение",
           "ании", "ении", "ание", "ость", "ство", "ться", "тись", "ать", "ять", "еть", "ить",
           "уть", "ыть", "ешь", "ный", "ной", "ний", "ие", "ия", "ий", "ый", "ой", "ая", "яя",
           "ое", "ее", "ые", "ие", "ти", "ть", "а", "я", "о", "е", "ы", "и", "ь", "й", "у", "ю"),
}
SHORTEST_ROOT = 3  # a root of fewer letters is no evidence of kinship
INNER_ROOT = 4  # a root this long found inside a word counts (раз-дроб-лять for дробить)


# Russian roots change their last consonant in inflection and derivation (грех, грешить;
# мука, мучить; нога, ножной): the root comparison writes each such pair one way.
_ALTERNATIONS = {"ru": {"ш": "х", "ж": "г", "ч": "к", "щ": "ст"}}


@functools.lru_cache(maxsize=None)
def root(language, word):
    """The folded word without its longest known ending, keeping at least SHORTEST_ROOT
    letters (the word itself when no ending fits)."""
    for ending in _ENDINGS.get(language, ()):
        if word.endswith(ending) and len(word) - len(ending) >= SHORTEST_ROOT:
            return word[:-len(ending)]
    return word


def _alternated(language, stem):
    last = _ALTERNATIONS.get(language, {}).get(stem[-1:])
    return stem[:-1] + last if last else stem


def shares_root(language, word, answer):
    """True when a folded clue word and a folded answer have the same root (its last
    consonant written as the language's alternations write it), or the longer root of one
    stands inside the other word ("даровать" for ДАРИТЬ, "грех" for ГРЕШИТЬ, "раздроблять"
    for ДРОБИТЬ, "ведении" for ВЕДАТЬ)."""
    a, b = root(language, word), root(language, answer)
    if a == b or _alternated(language, a) == _alternated(language, b):
        return True
    return (len(b) >= INNER_ROOT and b in word) or (len(a) >= INNER_ROOT and a in answer)


# Spellings one language writes two ways: reduced to one form before two words are
# compared, so "Graphik" is a variant of "Grafik" and "móbil" of "móvel".
_SPELLING_PAIRS = (("ph", "f"), ("th", "t"), ("qu", "k"), ("c", "k"), ("z", "s"), ("v", "b"),
                   ("y", "i"), ("w", "v"))


@functools.lru_cache(maxsize=None)
def spelling_key(text):
    key = folded(text)
    for pair, one in _SPELLING_PAIRS:
        key = key.replace(pair, one)
    out = []
    for ch in key:
        if ch != "h" and (not out or out[-1] != ch):  # silent h and doubled letters
            out.append(ch)
    return "".join(out)


# English prefixes that make a new word of an old one: "Not known" gives UNKNOWN away,
# "Appear again" REAPPEAR. English compounds keep their parts as clues ("room" for BEDROOM).
ENGLISH_PREFIXES = ("un", "in", "im", "il", "ir", "dis", "non", "mis", "re", "de", "pre",
                    "anti", "counter", "sub", "super", "inter", "fore", "mid", "co", "en",
                    "em", "over", "under", "out", "self")


def _english_stems(target):
    """The answer and what stays of it once an English prefix is taken off (at least
    SHORTEST_STEM letters)."""
    stems = [target]
    for prefix in ENGLISH_PREFIXES:
        if target.startswith(prefix) and len(target) - len(prefix) >= SHORTEST_STEM:
            stems.append(target[len(prefix):])
    return stems


def clue_leaks(language, clue, answer):
    """True when the clue holds the answer, a word with its stem, or (for scripts without
    spaces) the answer or any two-cell piece of it. In English the answer without a prefix
    counts as its stem too."""
    if language in ALPHABETIC:
        target = folded(answer)
        inner = language != "en"
        stems = _english_stems(target) if language == "en" else [target]
        if any(shares_stem(word, stem, inner) for word in words_of(clue) for stem in stems):
            return True
        return language != "en" and any(shares_root(language, word, target)
                                        for word in words_of(clue))
    if answer in clue:
        return True
    if language == "ja":
        # Kana clues may write the answer in hiragana or with small kana.
        normal = "".join(_SMALL_KANA.get(_katakana(ch), _katakana(ch)) for ch in clue)
        return answer in normal
    # Korean and Chinese: the answer's stem (a Korean verb without its ending 하다, 되다
    # or 다), and in a longer stem any two of its cells in a row, give it away.
    stem = answer
    if language == "ko":
        for ending in KOREAN_VERB_ENDINGS:
            if stem.endswith(ending) and len(stem) > len(ending):
                stem = stem[:-len(ending)]
                break
    if len(stem) == 1:
        return False
    if len(stem) == 2:
        return stem in clue
    return any(stem[i:i + 2] in clue for i in range(len(stem) - 1))


KOREAN_VERB_ENDINGS = ("하다", "되다", "다")
