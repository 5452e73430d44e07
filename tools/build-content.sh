#!/usr/bin/env bash
# Rebuilds the English content from scratch: the word database and letter pool from WordNet,
# the system text table, and the 3000 English stage files.
#
#   tools/build-content.sh [build-dir]
#
# The word keys already handed out stay in content/keys/en_keys.txt, so a rebuild keeps
# every existing word under its key.
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$repo/build-content-rel}"
wordnet="${WORDNET_DIR:-/usr/share/wordnet}"
stages="${STAGE_COUNT:-3000}"
seed="${STAGE_SEED:-20240601}"

cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=Release -DLG_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target worddb stagegen >/dev/null

"$build/tools/worddb/worddb" --wordnet "$wordnet" \
  --blocklist "$repo/content/filters/en_blocklist.txt" \
  --keys "$repo/content/keys/en_keys.txt" \
  --db "$repo/assets/stage/db_en.json" \
  --pool "$repo/assets/Data/word/en.csv"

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

rm -f "$repo"/assets/Data/en/stage_*.csv
"$build/tools/stagegen/stagegen" --db "$repo/assets/stage/db_en.json" --lang en \
  --out "$repo/assets" --rules "$repo/content/stage_rules.tsv" --stages "$stages" --seed "$seed" \
  --threads 2
