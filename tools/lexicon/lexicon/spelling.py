"""Asks the spell checkers which words they accept."""

import subprocess


def hunspell_accepts(dictionary, words):
    """The words hunspell's `dictionary` (e.g. "de_DE") spells correctly."""
    result = subprocess.run(["hunspell", "-d", dictionary, "-i", "utf-8", "-G"],
                            input="\n".join(words) + "\n", capture_output=True, text=True,
                            check=True)
    return set(result.stdout.split("\n")) & set(words)


def aspell_accepts(dictionary, words):
    """The words aspell's `dictionary` (e.g. "de_DE") spells correctly."""
    result = subprocess.run(["aspell", "-d", dictionary, "--encoding=utf-8", "list"],
                            input="\n".join(words) + "\n", capture_output=True, text=True,
                            check=True)
    return set(words) - set(result.stdout.split("\n"))
