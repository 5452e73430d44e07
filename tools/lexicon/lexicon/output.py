"""The files the game reads: the word database, the keyboard's filler pool, and the key
registry that keeps every word under the key it got first."""

import json
import os


def read_keys(path):
    """"WORD key" per line; a missing file is a first build."""
    keys = {}
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            for line in f:
                fields = line.split()
                if len(fields) == 2 and fields[1].isdigit():
                    keys[fields[0]] = int(fields[1])
    return keys


def assign_keys(answers, registry):
    """Keys for `answers` (in rank order): the registered key of a known word, and for a new
    word the next key above every key ever handed out, so no key changes its word."""
    keys = dict(registry)
    next_key = max(keys.values(), default=0) + 1
    for answer in answers:
        if answer not in keys:
            keys[answer] = next_key
            next_key += 1
    return keys


def keys_text(keys):
    return "".join("%s %d\n" % (word, key) for word, key in sorted(keys.items()))


def database_json(entries, keys):
    """`entries`: (answer, clue, note) in difficulty order. The same layout as the English
    database: counts by length in cells, then one object per word."""
    lengths = {}
    for answer, _, _ in entries:
        lengths[len(answer)] = lengths.get(len(answer), 0) + 1
    order = sorted(lengths)
    out = ["{\n",
           '"textcnt": %d,\n' % len(entries),
           '"textlencnt": %d,\n' % len(order),
           '"textlenlist": [%s],\n' % ", ".join(str(n) for n in order),
           '"textlencntlist": [%s],\n' % ", ".join(str(lengths[n]) for n in order),
           '"textlist": [\n']
    for i, (answer, clue, note) in enumerate(entries):
        out.append('{"i": %d, "q": %s, "a": %s, "c": %s, "p": %d}%s' % (
            i, json.dumps(clue, ensure_ascii=False), json.dumps(note, ensure_ascii=False),
            json.dumps(answer, ensure_ascii=False), keys[answer],
            ",\n" if i + 1 < len(entries) else "\n"))
    out.append("]\n}\n")
    return "".join(out)


def pool_csv(answers, size):
    """The keyboard's filler pool: `size` letters in proportion to their use in the answers
    (largest remainders, so the counts add up exactly), each followed by a comma, then a
    spare copy of the commonest letter that the keyboard never draws, and a line break.
    Alphabets keep every letter at least once; syllable and character scripts have more
    distinct cells than the pool holds, and keep the commonest."""
    counts = {}
    for answer in answers:
        for cell in answer:
            counts[cell] = counts.get(cell, 0) + 1
    total = sum(counts.values())
    ranked = sorted(counts, key=lambda c: (-counts[c], c))
    if len(ranked) <= size:
        share = {c: max(1, counts[c] * size // total) for c in ranked}
    else:
        share = {c: counts[c] * size // total for c in ranked}
    left = size - sum(share.values())
    by_remainder = sorted(ranked, key=lambda c: (-(counts[c] * size % total), ranked.index(c))) \
        if len(ranked) < 200 else ranked
    i = 0
    while left > 0 and by_remainder:
        share[by_remainder[i % len(by_remainder)]] += 1
        left -= 1
        i += 1
    while left < 0:  # the at-least-once rule can overshoot; take back from the commonest
        for c in ranked:
            if left == 0:
                break
            if share[c] > 1:
                share[c] -= 1
                left += 1
    cells = [c for c in sorted(share, key=lambda c: (c,)) for _ in range(share[c])]
    return "".join(c + "," for c in cells) + ranked[0] + ",\n"


def write_atomically(path, text):
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    temporary = path + ".tmp"
    with open(temporary, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(temporary, path)
