#!/usr/bin/env python3
"""Builds one language's word database and filler pool.

    tools/lexicon/build.py --lang de --repo . --out assets [--write-keys]

German, French, Spanish, Portuguese and Russian come from the thesauri and spell checkers;
Japanese, Korean and Chinese from the hand-written lists in content/lexicon/<code>/ (zh_tw
from the zh_cn lists through opencc). Writes <out>/stage/db_<code>.json and
<out>/Data/word/<code>.csv and prints what it kept and dropped."""

import argparse
import hashlib
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from lexicon import blocklist, corpus, european, forms, handlists, output, thesaurus  # noqa: E402

POOL_LETTERS = 1000  # alphabets and kana
EVERYDAY_WORDS = 2048  # as many as the written lists of everyday words hold
POOL_SYLLABLES = 2000  # Hangul and Han characters: more distinct cells


def _mix(text):
    return hashlib.sha1(text.encode("utf-8")).hexdigest()


def european_entries(language, repo, blocked):
    path, kind, _, _ = european.SOURCES[language]
    antonyms = {}
    sets = thesaurus.read_file(path, kind, antonyms)
    accepted = european.spell_checked(language, european.candidate_words(language, sets))
    excluded = european.read_words(
        os.path.join(repo, "content", "filters", language + "_excluded.txt"), language)
    common = european.read_words(
        os.path.join(repo, "content", "common", language + "_common.txt"), language)
    if not common:
        # Without a written list, the answers the language's running text uses most.
        counts = corpus.counts_of(language)
        candidates = european.build(language, sets, blocked, accepted, antonyms, excluded)
        common = corpus.everyday([e.answer for e in candidates], counts, EVERYDAY_WORDS)
    entries = european.build(language, sets, blocked, accepted, antonyms, excluded, common)
    report = "%d synonym sets, %d spelled right, %d entries" % (len(sets), len(accepted),
                                                               len(entries))
    return [(e.answer, e.clue, str(e.share)) for e in entries], report, []


def hand_entries(language, repo, blocked):
    """Checked entries of a hand-written list, and (where, answer, reason) of those dropped."""
    kept, report, dropped = _checked_hand_entries(language, repo, blocked)
    return [(a, c, "") for a, c, _ in kept], report, dropped


def _checked_hand_entries(language, repo, blocked):
    source = "zh_cn" if language == "zh_tw" else language
    raw, malformed = handlists.read_lists(os.path.join(repo, "content", "lexicon", source))
    dropped = [(where, "", "not ANSWER<TAB>CLUE") for where in malformed]
    if language == "zh_tw":
        simplified = [e.answer for e in raw]
        converted = handlists.to_traditional(simplified + [e.clue for e in raw])
        for i, entry in enumerate(raw):
            entry.answer, entry.clue = converted[i], converted[len(raw) + i]
        handlists.apply_corrections(raw, simplified, handlists.read_corrections(
            os.path.join(repo, "content", "lexicon", "zh_tw", "corrections.tsv")))
    if language == "ja":
        known = handlists.japanese_readings()
    elif language == "ko":
        known = handlists.korean_words(sorted({e.answer for e in raw}))
    else:
        known = handlists.chinese_words()
    kept, seen = [], set()
    for entry in raw:
        form = forms.board_form(language, entry.answer)
        # Chinese is checked in the simplified form the dictionary writes.
        check = entry.answer if language != "zh_tw" else None
        reason = None
        if form is None:
            reason = "a character outside the board's script"
        elif not forms.cells_in_range(language, form):
            reason = "length %d outside %d-%d" % ((len(form),) + forms.LENGTHS[language])
        elif form in seen:
            reason = "answer listed twice"
        elif forms.clue_leaks(language, entry.clue, form):
            reason = "the clue gives the answer away"
        elif blocklist.is_blocked(language, blocked, form) or \
                blocklist.clue_is_blocked(language, blocked, entry.clue):
            reason = "on the block list"
        elif check is not None and (form if language == "ja" else check) not in known:
            reason = "not a word of the dictionary"
        if reason:
            dropped.append((entry.where, entry.answer, reason))
            continue
        seen.add(form)
        kept.append((form, entry.clue, entry.where))
    if language == "zh_tw":
        # The Taiwan list keeps the entries the simplified list kept.
        cn, _, _ = _checked_hand_entries("zh_cn", repo, blocked)
        cn_where = {where for _, _, where in cn}
        kept = [e for e in kept if e[2] in cn_where]
    # Hand lists are written topic by topic; a fixed hash mixes the topics over the stages.
    kept.sort(key=lambda e: _mix(e[0]))
    report = "%d lines, %d kept, %d dropped" % (len(raw) + len(malformed), len(kept),
                                                len(dropped))
    return kept, report, dropped


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--lang", required=True, choices=[c for c in forms.LANGUAGES
                                                          if c != "en"])
    parser.add_argument("--repo", default=".")
    parser.add_argument("--out", required=True)
    parser.add_argument("--write-keys", action="store_true",
                        help="record the keys of new words in content/keys/<code>_keys.txt")
    args = parser.parse_args()
    started = time.time()
    language = args.lang
    blocked = blocklist.read(
        os.path.join(args.repo, "content", "filters", language + "_blocklist.txt"), language)
    if language in european.SOURCES:
        entries, report, dropped = european_entries(language, args.repo, blocked)
    else:
        entries, report, dropped = hand_entries(language, args.repo, blocked)
    if not entries:
        print("lexicon %s: no entries (%s)" % (language, report), file=sys.stderr)
        return 1
    keys_path = os.path.join(args.repo, "content", "keys", language + "_keys.txt")
    keys = output.assign_keys([a for a, _, _ in entries], output.read_keys(keys_path))
    if args.write_keys:
        output.write_atomically(keys_path, output.keys_text(keys))
    answers = [a for a, _, _ in entries]
    pool = POOL_SYLLABLES if language in ("ko", "zh_cn", "zh_tw") else POOL_LETTERS
    output.write_atomically(os.path.join(args.out, "stage", "db_%s.json" % language),
                            output.database_json(entries, keys))
    output.write_atomically(os.path.join(args.out, "Data", "word", "%s.csv" % language),
                            output.pool_csv(answers, pool))
    for where, answer, reason in dropped:
        print("lexicon %s: dropped %s %s: %s" % (language, where, answer, reason))
    print("lexicon %s: %s in %.1f s" % (language, report, time.time() - started))
    return 0


if __name__ == "__main__":
    sys.exit(main())
