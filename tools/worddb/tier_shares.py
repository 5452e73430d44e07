#!/usr/bin/env python3
"""Prints, per range of English stages, the share of answers in each word-list tier, and
whether any of the given words is on a stage.

    tools/worddb/tier_shares.py [--assets assets] [--range 500] [--absent WORD ...]
"""
import argparse
import glob
import json
import os
import sys

LISTS = ["/usr/share/dict/american-english-small", "/usr/share/dict/american-english",
         "/usr/share/dict/american-english-large"]
NAMES = ["small", "standard", "large", "none"]


def tiers():
    tier = {}
    for index, path in enumerate(LISTS):
        with open(path, encoding="utf-8", errors="replace") as words:
            for line in words:
                word = line.strip()
                if word.isascii() and word.isalpha() and word.islower():
                    tier.setdefault(word.upper(), index)
    return tier


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--assets", default="assets")
    parser.add_argument("--range", type=int, default=500)
    parser.add_argument("--absent", nargs="*", default=[])
    args = parser.parse_args()
    with open(os.path.join(args.assets, "stage", "db_en.json"), encoding="utf-8") as db:
        answer_of = {e["p"]: e["c"] for e in json.load(db)["textlist"]}
    tier = tiers()
    counts = {}
    seen = set()
    for path in glob.glob(os.path.join(args.assets, "Data", "en", "stage_*.csv")):
        stage = int(os.path.basename(path)[6:-4])
        with open(path, encoding="utf-8") as rows:
            for row in rows:
                fields = row.strip().split(",")
                if len(fields) < 9:
                    continue
                answer = answer_of[int(fields[8])]
                seen.add(answer)
                bucket = counts.setdefault((stage - 1) // args.range, [0, 0, 0, 0])
                bucket[tier.get(answer, 3)] += 1
    print("stages      " + "  ".join(f"{n:>8}" for n in NAMES) + "   answers")
    for bucket in sorted(counts):
        row = counts[bucket]
        total = sum(row)
        first, last = bucket * args.range + 1, (bucket + 1) * args.range
        shares = "  ".join(f"{100 * n / total:7.1f}%" for n in row)
        print(f"{first:>4}-{last:<5}  {shares}   {total}")
    found = [w for w in args.absent if w.upper() in seen]
    for word in args.absent:
        print(f"{word.upper()}: {'ON A STAGE' if word.upper() in found else 'on no stage'}")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
