"""The hand-written vocabularies of Japanese, Korean and Chinese, and their checks against
the dictionaries Debian ships: an answer must be a word those dictionaries know."""

import glob
import os
import re
import struct
import subprocess

from lexicon import forms

IPADIC_DIR = "/usr/share/mecab/dic/ipadic"
NAIST_JDIC = "/usr/share/chasen/dic/naist-jdic/naist-jdic.dic"
PINYIN_DIR = "/usr/lib/x86_64-linux-gnu/libpinyin/data"


class Entry:
    __slots__ = ("answer", "clue", "where")

    def __init__(self, answer, clue, where):
        self.answer = answer
        self.clue = clue
        self.where = where  # "file:line", for reports


def read_lists(folder):
    """Every "*.tsv" of the folder, in name order: "ANSWER<TAB>CLUE" per line, "#" comment
    lines and blank lines skipped. Returns (entries, malformed lines)."""
    entries, malformed = [], []
    for path in sorted(glob.glob(os.path.join(folder, "*.tsv"))):
        name = os.path.basename(path)
        with open(path, encoding="utf-8") as f:
            for number, line in enumerate(f, 1):
                line = line.rstrip("\n").rstrip("\r")
                if not line.strip() or line.lstrip().startswith("#"):
                    continue
                fields = line.split("\t")
                where = "%s:%d" % (name, number)
                if len(fields) != 2 or not fields[0].strip() or not fields[1].strip():
                    malformed.append(where)
                    continue
                entries.append(Entry(fields[0].strip(), fields[1].strip(), where))
    return entries, malformed


def japanese_readings():
    """Every reading (and pronunciation) of the ipadic and naist-jdic words, in katakana
    with small kana written full size, as the board writes answers."""
    readings = set()
    for path in glob.glob(os.path.join(IPADIC_DIR, "*.csv")):
        with open(path, encoding="euc-jp", errors="replace") as f:
            for line in f:
                fields = line.rstrip("\n").split(",")
                for reading in fields[11:13]:
                    form = forms.board_form("ja", reading)
                    if form:
                        readings.add(form)
    if os.path.exists(NAIST_JDIC):
        with open(NAIST_JDIC, encoding="euc-jp", errors="replace") as f:
            for match in re.finditer(r"\(読み ([^)\s]+)\)", f.read()):
                form = forms.board_form("ja", match.group(1))
                if form:
                    readings.add(form)
    return readings


def korean_words(answers):
    """The answers hunspell-ko accepts."""
    result = subprocess.run(["hunspell", "-d", "ko_KR", "-i", "utf-8", "-G"],
                            input="\n".join(answers) + "\n", capture_output=True, text=True,
                            check=True)
    return set(result.stdout.split("\n")) & set(answers)


def chinese_words():
    """The phrases of libpinyin's phrase tables. Each phrase is stored as a run of UCS-4
    characters between binary fields, so every run of Han characters two or more long at
    any of the four byte alignments is one phrase."""
    words = set()
    for name in ("phrase_index.bin", "addon_phrase_index.bin"):
        path = os.path.join(PINYIN_DIR, name)
        if not os.path.exists(path):
            continue
        with open(path, "rb") as f:
            data = f.read()
        for offset in range(4):
            count = (len(data) - offset) // 4
            run = []
            for value in struct.unpack_from("<%dI" % count, data, offset):
                if 0x4E00 <= value <= 0x9FFF or 0x3400 <= value <= 0x4DBF:
                    run.append(chr(value))
                else:
                    if len(run) >= 2:
                        words.add("".join(run))
                    run = []
    return words


def to_traditional(texts):
    """Simplified to Traditional Chinese with Taiwan's wording (opencc s2twp)."""
    result = subprocess.run(["opencc", "-c", "s2twp.json"], input="\n".join(texts) + "\n",
                            capture_output=True, text=True, check=True)
    out = result.stdout.split("\n")
    if len(out) < len(texts):
        raise RuntimeError("opencc returned %d lines for %d" % (len(out), len(texts)))
    return out[:len(texts)]


def read_corrections(path):
    """Hand corrections of the Taiwan conversion: simplified answer -> (Taiwan answer,
    Taiwan clue or "" to keep the converted clue). A missing file corrects nothing."""
    corrections = {}
    if not os.path.exists(path):
        return corrections
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            fields = line.split("\t")
            if len(fields) == 3 and fields[0] and fields[1]:
                corrections[fields[0]] = (fields[1], fields[2])
    return corrections


def apply_corrections(entries, simplified, corrections):
    """Puts the corrections into converted `entries` (their simplified answers in
    `simplified`, in the same order)."""
    for entry, answer in zip(entries, simplified):
        if answer in corrections:
            entry.answer, clue = corrections[answer]
            if clue:
                entry.clue = clue
