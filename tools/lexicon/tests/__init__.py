# The lexicon tool's tests, a package so that unittest discovers them.
