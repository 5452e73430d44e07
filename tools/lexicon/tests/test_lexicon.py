"""Tests of the word-list tools: board forms, give-away clues, block lists, thesaurus
reading, clue choice, the output files and the list checker."""

import io
import json
import os
import tempfile
import unittest

import check
from lexicon import blocklist, corpus, european, forms, handlists, output, thesaurus


class BoardForm(unittest.TestCase):
    def test_answers_take_the_form_the_board_shows(self):
        cases = [
            ("de", "Straße", "STRASSE"),  # ß is written SS, as German upper case writes it
            ("de", "Bär", "BÄR"),
            ("fr", "Élève", "ÉLÈVE"),
            ("es", "niño", "NIÑO"),
            ("pt", "coração", "CORAÇÃO"),
            ("ru", "ёлка", "ЁЛКА"),
            ("ja", "キャッチ", "キヤツチ"),  # small kana full size
            ("ja", "らーめん", "ラーメン"),  # hiragana to katakana
            ("ko", "사과", "사과"),
            ("zh_cn", "电脑", "电脑"),
            ("de", "Haus-Tür", None),  # a hyphen is no cell
            ("fr", "pâté2", None),
            ("ru", "дом!", None),
            ("es", "Ça", None),  # Ç is not a Spanish letter
            ("ja", "東京", None),  # answers are kana
            ("ko", "ㄱ나", None),  # a lone jamo is no syllable
        ]
        for language, word, want in cases:
            with self.subTest(language=language, word=word):
                self.assertEqual(forms.board_form(language, word), want)

    def test_every_cell_is_one_code_point_and_korean_cells_three_bytes(self):
        form = forms.board_form("ko", "고양이")
        self.assertEqual(len(form), 3)
        self.assertTrue(all(len(ch.encode("utf-8")) == 3 for ch in form))


class ClueLeaks(unittest.TestCase):
    def test_a_clue_never_holds_the_answer_or_its_stem(self):
        cases = [
            ("de", "Häuser, Heim", "HAUS", True),  # folded Häuser holds haus
            ("de", "Gebäude, Heim", "HAUS", False),
            ("de", "Gebäude", "NEBENGEBÄUDE", True),  # clue word inside a compound answer
            ("fr", "maisonnée", "MAISON", True),
            ("fr", "demeure, logis", "MAISON", False),
            ("es", "correr", "CORREDOR", True),  # shared stem corre-
            ("es", "lino", "LINTERNA", False),  # three shared letters are no stem
            ("ru", "дома", "ДОМ", True),
            ("ru", "здание", "ДОМ", False),
            ("en", "A room used for sleeping", "BEDROOM", False),  # English keeps compounds
            ("en", "Dogs kept at home", "DOG", True),
            ("en", "Not known", "UNKNOWN", True),  # the answer is the clue word with a prefix
            ("en", "Appear again", "REAPPEAR", True),
            ("en", "Fail to notice", "OVERLOOK", False),
            ("en", "Cancel, do away with", "UNDO", False),  # "un" would leave too little
            ("ja", "りんごの木", "リンゴ", True),  # written in hiragana
            ("ja", "赤い実の果物", "リンゴ", False),
            ("ko", "설명을 하다", "설명하다", True),  # the verb's stem
            ("ko", "알기 쉽게 말하다", "설명하다", False),  # only the ending 하다 is shared
            ("zh_cn", "用电脑的人", "电脑", True),
            ("zh_cn", "借书看书的地方", "图书馆", False),
            ("zh_cn", "图书很多的地方", "图书馆", True),  # two cells in a row
            ("ru", "даровать", "ДАРИТЬ", True),  # same root once the endings are off
            ("ru", "иметь в ведении", "ВЕДАТЬ", True),
            ("ru", "раздроблять", "ДРОБИТЬ", True),  # the root inside a prefixed verb
            ("de", "Bemerkung", "BEMERKEN", True),
            ("pt", "ferida", "FERIMENTO", False),  # fer- is too short a root to be inside
            ("ru", "пора, время", "ВЕК", False),
            ("fr", "soigner", "SOIN", False),  # no ending to strip: roots differ
            ("ru", "впасть в грех", "ГРЕШИТЬ", True),  # х and ш alternate in one root
            ("ru", "мучить", "МУКА", True),  # к and ч
            ("ru", "кожа", "КОЗА", False),  # ж stands for г only, not for з
        ]
        for language, clue, answer, want in cases:
            with self.subTest(language=language, clue=clue):
                self.assertEqual(forms.clue_leaks(language, clue, answer), want)


class Blocklist(unittest.TestCase):
    def test_entries_block_what_they_should_and_nothing_more(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "list.txt")
            with open(path, "w", encoding="utf-8") as f:
                f.write("# comment\narsch\nkuh # short entries block only themselves\n")
            german = blocklist.read(path, "de")
            with open(path, "w", encoding="utf-8") as f:
                f.write("변태\n개새끼\n")
            korean = blocklist.read(path, "ko")
        cases = [
            ("de", german, "ARSCH", True),
            ("de", german, "Arschloch", True),  # a long entry blocks what it begins
            ("de", german, "KUH", True),
            ("de", german, "KUHSTALL", False),
            ("de", german, "BARSCH", False),  # the fish: an entry blocks only at the start
            ("ko", korean, "변태", True),
            ("ko", korean, "변태성", False),  # two-cell entries are not searched inside
            ("ko", korean, "이개새끼야", True),
        ]
        for language, entries, word, want in cases:
            with self.subTest(word=word):
                self.assertEqual(blocklist.is_blocked(language, entries, word), want)


MYTHES = """UTF-8
haus|3
(Nomen)|Gebäude|Heim (ugs.)|Bau
(Antonym)|Hütte
(Nomen)|Gebäude|Bau
bau|1
(Nomen)|Gebäude|Haus
"""


class Thesaurus(unittest.TestCase):
    def test_mythes_sets_keep_marks_drop_antonyms_and_repeats(self):
        sets = thesaurus.read_mythes(io.StringIO(MYTHES))
        members = [sorted(t.text for t in s.terms) for s in sets]
        self.assertEqual(members, [["Bau", "Gebäude", "Heim", "haus"],
                                   ["Bau", "Gebäude", "haus"],
                                   ["Gebäude", "Haus", "bau"]])
        heim = [t for t in sets[0].terms if t.text == "Heim"][0]
        self.assertFalse(heim.clean)  # colloquial

    def test_openthesaurus_lines_are_sets(self):
        sets = thesaurus.read_openthesaurus(io.StringIO(
            "# header\nHaus;Gebäude;Bude (ugs.)\n\nallein\n"))
        self.assertEqual(len(sets), 1)  # one-term lines are no sets
        self.assertEqual([(t.text, t.clean) for t in sets[0].terms],
                         [("Haus", True), ("Gebäude", True), ("Bude", False)])


class ClueChoice(unittest.TestCase):
    def test_the_closest_clean_synonyms_of_the_main_sense(self):
        sets = thesaurus.read_openthesaurus(io.StringIO(
            "Haus;Gebäude;Bauwerk;Häuschen\n"
            "Haus;Gebäude;Heim\n"
            "Haus;Dynastie\n"
            "Haus;Bude (ugs.)\n"))
        share = {"Haus": 4, "Gebäude": 2, "Bauwerk": 1, "Häuschen": 1, "Heim": 1,
                 "Dynastie": 1}
        clue = european.choose_clue("de", "Haus", european.sets_of("Haus", sets), share, set())
        # Gebäude stands with Haus twice; Häuschen shares the stem; Bude is colloquial.
        self.assertEqual(clue, "Gebäude, Bauwerk")

    def test_no_clue_when_every_synonym_gives_the_answer_away(self):
        sets = thesaurus.read_openthesaurus(io.StringIO("Haus;Häuschen;Hausbau\n"))
        self.assertIsNone(european.choose_clue("de", "Haus", european.sets_of("Haus", sets),
                                               {}, set()))

    def test_offensive_synonyms_never_clue(self):
        sets = thesaurus.read_openthesaurus(io.StringIO("Hintern;Arsch;Gesäß\n"))
        clue = european.choose_clue("de", "Hintern", european.sets_of("Hintern", sets),
                                    {"Arsch": 9, "Gesäß": 1}, {"arsch"})
        self.assertEqual(clue, "Gesäß")


class ClueRules(unittest.TestCase):
    def test_spelling_variants_and_annotations_never_clue(self):
        cases = [
            ("de", "Graphik", "Grafik", False),  # ph and f: one word's two spellings
            ("pt", "móbil", "móvel", False),  # b and v
            ("pt", "boquejo", "bocejo", False),  # qu and c
            ("de", "Foto", "Photo", False),
            ("es", "mar", "mal", False),  # one edit apart as written
            ("de", "Bild", "Grafik", True),
            ("es", "lana", "lama", False),
            ("es", "lino", "pino", False),
            ("de", "dieser = vorher erwähnt", "jener", False),  # an annotation, not a synonym
            ("de", "a/b", "jener", False),
            ("fr", "carte blanche", "mandat", True),
            ("fr", "aujourd'hui", "maintenant", True),
        ]
        for language, clue, answer, want in cases:
            with self.subTest(clue=clue, answer=answer):
                term = thesaurus.Term(clue, True)
                self.assertEqual(european.fit_as_clue(language, term, answer, set()), want)

    def test_spelling_keys_keep_different_words_apart(self):
        self.assertEqual(forms.spelling_key("Graphik"), forms.spelling_key("Grafik"))
        self.assertNotEqual(forms.spelling_key("Haus"), forms.spelling_key("Hals"))

    def test_hubs_weigh_less_than_close_synonyms(self):
        # "ungewöhnlich" stands in 13 sets, two of them with "schräg"; "schief" in 3.
        self.assertLess(european.closeness(2, 13, 5), european.closeness(2, 3, 5))
        self.assertEqual(european.closeness(2, 3, 5), 2)
        self.assertEqual(european.hub_share({str(i): i for i in range(1, 101)}), 100)

    def test_the_literal_sense_wins_over_a_sense_of_hubs(self):
        lines = ["schräg;quer;schief", "schief;quer;schräg;diagonal",
                 "schräg;ungewöhnlich;sonderbar", "schräg;ungewöhnlich;seltsam"]
        # ungewöhnlich is a hub of the thesaurus: it stands with almost anything.
        lines += ["ungewöhnlich;w%d" % i for i in range(20)] + ["x%d;y%d" % (i, i)
                                                               for i in range(200)]
        sets = thesaurus.read_openthesaurus(io.StringIO("\n".join(lines)))
        share = {}
        for synset in sets:
            for term in synset.terms:
                share[term.text] = share.get(term.text, 0) + 1
        clue = european.choose_clue("de", "schräg", european.sets_of("schräg", sets), share,
                                    set())
        self.assertEqual(clue, "quer, schief")

    def test_a_headword_is_clued_from_its_own_meanings_never_with_an_antonym(self):
        antonyms = {}
        sets = thesaurus.read_mythes(io.StringIO(
            "UTF-8\n"
            "гибель|2\n(синоним)|конец|смерть\n(антоним)|жизнь\n"
            "сила|1\n(синоним)|пропасть|гибель|тьма\n"
            "пропасть|1\n(синоним)|сила|гибель|тьма|уйма\n"
            "тьма|1\n(синоним)|сила|гибель|пропасть|жизнь\n"), antonyms)
        self.assertEqual(antonyms["гибель"], {"жизнь"})
        self.assertEqual(antonyms["жизнь"], {"гибель"})
        share = {"конец": 1, "смерть": 1, "сила": 3, "пропасть": 3, "тьма": 3, "гибель": 4}
        # Three lines of other headwords put гибель with сила and пропасть ("many").
        clue = european.choose_clue("ru", "гибель", european.sets_of("гибель", sets), share,
                                    set(), antonyms["гибель"])
        self.assertEqual(clue, "конец, смерть")
        tma = european.choose_clue("ru", "тьма", european.sets_of("тьма", sets), share, set(),
                                   {"жизнь"})
        self.assertNotIn("жизнь", tma)


class Ranking(unittest.TestCase):
    def test_everyday_words_come_first_and_excluded_ones_never(self):
        sets = thesaurus.read_openthesaurus(io.StringIO(
            "Haus;Gebäude\nHaus;Bauwerk\nHaus;Heim\nBau;Gebäude\nBau;Bauwerk\n"
            "Hütte;Kate\nMime;Schauspieler\nMime;Darsteller\n"))
        accepted = {"Haus", "Bau", "Hütte", "Mime", "Gebäude", "Bauwerk", "Kate", "Heim",
                    "Schauspieler", "Darsteller"}
        entries = european.build("de", sets, set(), accepted, excluded={"MIME"},
                                 common={"HÜTTE"})
        answers = [e.answer for e in entries]
        self.assertEqual(answers[:2], ["HÜTTE", "HAUS"])  # the everyday list, then by share
        self.assertNotIn("MIME", answers)

    def test_word_lists_read_board_forms_and_skip_comments(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "list.txt")
            with open(path, "w", encoding="utf-8") as f:
                f.write("# comment\nStraße\n\nélève # trailing\nHaus-Tür\n")
            self.assertEqual(european.read_words(path, "de"), {"STRASSE"})
            self.assertEqual(european.read_words(path, "fr"), {"STRASSE", "ÉLÈVE"})
            self.assertEqual(european.read_words(path, "ru"), set())  # no Cyrillic word
            self.assertEqual(european.read_words(os.path.join(folder, "none"), "de"), set())


class Corpus(unittest.TestCase):
    def test_counts_are_of_board_forms_and_the_most_used_answers_are_everyday(self):
        counts = corpus.count_words("de", ["Das Haus, das Haus! Die Straße.", "haus 3 Haus-Tür"])
        self.assertEqual(counts["HAUS"], 4)  # case folded, a hyphen splits words
        self.assertEqual(counts["STRASSE"], 1)
        self.assertEqual(counts["TÜR"], 1)
        self.assertNotIn("3", counts)
        answers = ["HAUS", "TÜR", "DAS", "ZYKLON"]
        self.assertEqual(corpus.everyday(answers, counts, 1), {"HAUS"})
        # A word met once is no evidence; a word never met is never everyday.
        self.assertEqual(corpus.everyday(answers, counts, 10), {"HAUS", "DAS"})

    def test_russian_reads_the_utf8_copies_only(self):
        self.assertTrue(all(p.endswith(".u8") for p in corpus.files_of("ru")))
        self.assertEqual(corpus.files_of("fr"), [])  # French has a written list instead


class Output(unittest.TestCase):
    def test_keys_never_change_their_word(self):
        keys = output.assign_keys(["B", "A", "C"], {"A": 7, "GONE": 9})
        self.assertEqual(keys, {"A": 7, "GONE": 9, "B": 10, "C": 11})

    def test_pool_weights_letters_by_use_and_ends_with_a_spare(self):
        text = output.pool_csv(["AAB", "AAC"], 10)
        self.assertTrue(text.endswith(",A,\n"))
        tokens = text.split(",")[:-1]
        drawable = tokens[:-1]
        self.assertEqual(len(drawable), 10)
        self.assertEqual(sorted(set(drawable)), ["A", "B", "C"])  # every letter at least once
        self.assertGreater(drawable.count("A"), drawable.count("B"))

    def test_syllable_pools_keep_the_commonest(self):
        answers = ["가나", "가다", "가라"] + ["%s마" % chr(0xAC00 + i * 28) for i in range(1, 300)]
        tokens = output.pool_csv(answers, 8).split(",")[:-1][:-1]
        self.assertEqual(len(tokens), 8)
        self.assertIn("마", tokens)

    def test_database_lists_lengths_in_cells(self):
        text = output.database_json([("ネコ", "ニャーと鳴く", ""), ("イヌ", "ワンと鳴く", "")],
                                    {"ネコ": 1, "イヌ": 2})
        root = json.loads(text)
        self.assertEqual(root["textlenlist"], [2])
        self.assertEqual(root["textlencntlist"], [2])
        self.assertEqual([e["c"] for e in root["textlist"]], ["ネコ", "イヌ"])


class HandLists(unittest.TestCase):
    def test_lines_comments_and_malformed_entries(self):
        with tempfile.TemporaryDirectory() as folder:
            with open(os.path.join(folder, "01-a.tsv"), "w", encoding="utf-8") as f:
                f.write("# 食べ物\nリンゴ\t赤い果物\n\nミカン\n\tclue without answer\n")
            entries, malformed = handlists.read_lists(folder)
        self.assertEqual([(e.answer, e.clue, e.where) for e in entries],
                         [("リンゴ", "赤い果物", "01-a.tsv:2")])
        self.assertEqual(malformed, ["01-a.tsv:4", "01-a.tsv:5"])


class TaiwanCorrections(unittest.TestCase):
    def test_a_correction_replaces_the_answer_and_a_given_clue(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "corrections.tsv")
            with open(path, "w", encoding="utf-8") as f:
                f.write("# header\n打开\t打開\t\n屏幕\t螢幕\t顯示影像文字的那一面\nbad line\n")
            corrections = handlists.read_corrections(path)
        entries = [handlists.Entry("開啟", "把門打開", "a:1"),
                   handlists.Entry("螢幕", "顯示影象", "a:2"),
                   handlists.Entry("軟體", "程式", "a:3")]
        handlists.apply_corrections(entries, ["打开", "屏幕", "软件"], corrections)
        self.assertEqual([(e.answer, e.clue) for e in entries],
                         [("打開", "把門打開"), ("螢幕", "顯示影像文字的那一面"), ("軟體", "程式")])


class ListCheck(unittest.TestCase):
    def test_every_kind_of_fault_is_found(self):
        entries = [
            {"c": "HAUS", "q": "Gebäude, Heim", "p": 1},
            {"c": "HAUS", "q": "Bau", "p": 2},  # twice
            {"c": "TÜR", "q": "Pforte", "p": 2},  # key twice
            {"c": "BAU", "q": "Bauwerk", "p": 3},  # stem in the clue
            {"c": "ZIMMER", "q": "Raum\tStube", "p": 4},  # control character
            {"c": "HAUS-TÜR", "q": "Eingang", "p": 5},  # a hyphen cell
            {"c": "AB", "q": "weg", "p": 6},  # too short
            {"c": "ARSCH", "q": "Hintern", "p": 7},  # blocked
            {"c": "KÜCHE", "q": "Kochraum", "p": 0},  # no key
            {"c": "HINTERN", "q": "Arsch", "p": 8},  # blocked clue
        ]
        faults = check.check_entries("de", entries, {"arsch"})
        expected = [
            "entry 1 HAUS: answer listed twice",
            "entry 2 TÜR: key 2 not unique",
            "entry 3 BAU: the clue 'Bauwerk' gives the answer away",
            "entry 4 ZIMMER: control or separator character U+0009",
            "entry 5 HAUS-TÜR: '-' is not a letter",
            "entry 6 AB: 2 cells, outside 3-10",
            "entry 7 ARSCH: answer on the block list",
            "entry 8 KÜCHE: key 0 not unique or not above 0",
            "entry 9 HINTERN: clue on the block list",
        ]
        self.assertEqual(len(faults), len(expected), faults)
        for fault, start in zip(faults, expected):
            self.assertTrue(fault.startswith(start), (fault, start))

    def test_pool_entries_must_be_letters_of_the_board(self):
        self.assertEqual(check.check_pool("ko", "가,나,가,\n"), [])
        self.assertEqual(len(check.check_pool("ko", "가,A,나,\n")), 1)
        self.assertEqual(len(check.check_pool("de", "A,\n")), 1)


if __name__ == "__main__":
    unittest.main()
