#!/usr/bin/env python3
"""Checks the shipped word list and filler pool of every language.

    tools/lexicon/check.py --repo . --data assets [--skip CODE] [code ...]

Every entry: a unique answer under a unique key above 0, every cell a letter of the
language's board, a length the boards allow, a clue without control or separator
characters that neither holds the answer nor a word of its stem, and neither answer nor
clue on the language's block list. Every drawable pool entry is one letter of the board.
Prints each fault and exits 1 when there is any."""

import argparse
import json
import os
import sys
import unicodedata

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from lexicon import blocklist, forms  # noqa: E402

MAX_CLUE = 150


def clue_fault(clue):
    if not clue.strip():
        return "empty clue"
    if clue != clue.strip():
        return "clue starts or ends with space"
    for ch in clue:
        if unicodedata.category(ch) in ("Cc", "Cf", "Zl", "Zp", "Co", "Cs"):
            return "control or separator character U+%04X in the clue" % ord(ch)
    if len(clue) > MAX_CLUE:
        return "clue longer than %d characters" % MAX_CLUE
    return None


def check_entries(language, entries, blocked):
    """Faults of a list of database entries (dicts with "c", "q", "p")."""
    faults = []
    answers, keys = set(), set()
    low, high = forms.LENGTHS[language]
    for number, entry in enumerate(entries):
        answer, clue, key = entry.get("c"), entry.get("q"), entry.get("p")
        where = "entry %d %s" % (number, answer)
        if not isinstance(answer, str) or not isinstance(clue, str) or \
                not isinstance(key, int) or isinstance(key, bool):
            faults.append(where + ": answer, clue or key missing")
            continue
        if answer in answers:
            faults.append(where + ": answer listed twice")
        answers.add(answer)
        if key <= 0 or key in keys:
            faults.append(where + ": key %d not unique or not above 0" % key)
        keys.add(key)
        bad = [ch for ch in answer if not forms.is_cell(language, ch)]
        if bad:
            faults.append(where + ": %r is not a letter of the %s board" % (bad[0], language))
        if not low <= len(answer) <= high:
            faults.append(where + ": %d cells, outside %d-%d" % (len(answer), low, high))
        fault = clue_fault(clue)
        if fault:
            faults.append(where + ": " + fault)
        elif forms.clue_leaks(language, clue, answer):
            faults.append(where + ": the clue %r gives the answer away" % clue)
        if blocklist.is_blocked(language, blocked, answer):
            faults.append(where + ": answer on the block list")
        if blocklist.clue_is_blocked(language, blocked, clue):
            faults.append(where + ": clue on the block list")
    return faults


def check_pool(language, text):
    faults = []
    tokens = text.split(",")[:-1]  # the game drops what follows the last comma
    if len(tokens) < 2:
        return ["pool holds fewer than two letters"]
    for number, token in enumerate(tokens[:-1]):  # the last entry is never drawn
        if len(token) != 1 or not forms.is_cell(language, token):
            faults.append("pool entry %d %r is not one letter of the board" % (number, token))
    return faults


def check_language(repo, data, language):
    db_path = os.path.join(data, "stage", "db_%s.json" % language)
    pool_path = os.path.join(data, "Data", "word", "%s.csv" % language)
    try:
        with open(db_path, encoding="utf-8") as f:
            entries = json.load(f)["textlist"]
        with open(pool_path, encoding="utf-8") as f:
            pool = f.read()
    except (OSError, ValueError, KeyError) as error:
        return ["cannot read the list: %s" % error], 0
    blocked = blocklist.read(
        os.path.join(repo, "content", "filters", language + "_blocklist.txt"), language)
    return check_entries(language, entries, blocked) + check_pool(language, pool), len(entries)


def languages_of(repo):
    codes = []
    with open(os.path.join(repo, "content", "stage_rules.tsv"), encoding="utf-8") as f:
        for line in f:
            fields = line.split("#", 1)[0].split()
            if fields:
                codes.append(fields[0])
    return codes


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--repo", default=".")
    parser.add_argument("--data", default="assets")
    parser.add_argument("--skip", action="append", default=[],
                        help="a language to leave out (its list is checked elsewhere)")
    parser.add_argument("languages", nargs="*")
    args = parser.parse_args()
    total = 0
    for language in args.languages or languages_of(args.repo):
        if language in args.skip:
            continue
        faults, count = check_language(args.repo, args.data, language)
        for fault in faults[:50]:
            print("%s: %s" % (language, fault))
        if len(faults) > 50:
            print("%s: ... %d faults in all" % (language, len(faults)))
        print("%s: %d entries, %d faults" % (language, count, len(faults)))
        total += len(faults)
    return 1 if total else 0


if __name__ == "__main__":
    sys.exit(main())
