#!/usr/bin/env bash
# Rebuilds the committed system text table, then the English content (word database and
# letter pool from WordNet, the 3000 stage files) into the gitignored paths of assets/.
#
#   tools/build-content.sh [build-dir]
#
# The word keys already handed out stay in content/keys/en_keys.txt, so a rebuild keeps
# every existing word under its key.
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$repo/build-content-rel}"

# System texts: "KEY,text0|text1|...|text15~" per key, keys in the order of the source.
awk -F'\t' '
  /^#/ || NF == 0 { next }
  NF != 4 { printf "system_text.tsv:%d: expected 4 fields\n", NR > "/dev/stderr"; bad = 1; next }
  $4 ~ /[,~|]/ || $4 == "" { printf "system_text.tsv:%d: empty text or separator in it\n", NR > "/dev/stderr"; bad = 1 }
  {
    if (!($1 in seen)) { seen[$1] = 1; order[++keys] = $1 }
    text[$1, $2] = $4
  }
  END {
    for (k = 1; k <= keys; ++k) {
      line = order[k] ","
      for (c = 0; c < 16; ++c) {
        if (!((order[k], c) in text)) { printf "system text %s has no column %d\n", order[k], c > "/dev/stderr"; bad = 1 }
        line = line (c > 0 ? "|" : "") text[order[k], c]
      }
      printf "%s~", line
    }
    exit bad
  }' "$repo/content/text/system_text.tsv" > "$repo/assets/Data/word/systemText.csv.tmp"
mv "$repo/assets/Data/word/systemText.csv.tmp" "$repo/assets/Data/word/systemText.csv"

# English's database, letter pool and stages are generated like every other language's.
CONTENT_BUILD_DIR="$build" "$repo/tools/build-languages.sh" en
