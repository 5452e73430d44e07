#!/usr/bin/env bash
# Builds the generated content of every puzzle language: the word database, the keyboard
# pool and the 3000 stages of each language, into the gitignored paths of assets/ where the
# game and the tests read them.
#
#   tools/build-languages.sh [code ...]       (default: every language of content/stage_rules.tsv)
#
# A language is rebuilt only when one of its inputs changed: a stamp per language holds a
# hash of the tools' sources, its lists, block list, keys and rules, the versions of the
# Debian packages it reads, the seed and the stage count. The output is the same, byte for
# byte, for the same inputs. Languages build side by side; the stage builder of each runs
# on a share of the cores left by the languages still building.
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${CONTENT_BUILD_DIR:-$repo/build-content-rel}"
seed="${STAGE_SEED:-20240601}"
stages="${STAGE_COUNT:-3000}"
assets="$repo/assets"
stamps="$assets/.content-stamps"
rules="$repo/content/stage_rules.tsv"

if [ $# -gt 0 ]; then
  languages=("$@")
else
  mapfile -t languages < <(awk '!/^#/ && NF { print $1 }' "$rules")
fi

# English's words come from WordNet (tools/worddb), ranked by the word-list tiers.
wordnet="${WORDNET_DIR:-/usr/share/wordnet}"
english_lists=(/usr/share/dict/american-english-small /usr/share/dict/american-english
  /usr/share/dict/american-english-large)

# The Debian packages each language is made from.
packages_of() {
  case "$1" in
    en)
      echo wordnet-base wamerican-small wamerican wamerican-large
      return
      ;;
    de) echo openthesaurus-de-text hunspell-de-de aspell-de fortunes-de ;;
    fr) echo mythes-fr hunspell-fr aspell-fr ;;
    es) echo mythes-es hunspell-es aspell-es ;;
    pt) echo mythes-pt-pt hunspell-pt-pt aspell-pt-pt fortunes-br ;;
    ru) echo mythes-ru hunspell-ru aspell-ru fortunes-ru ;;
    ja) echo mecab-ipadic-utf8 naist-jdic ;;
    ko) echo hunspell-ko ;;
    zh_cn) echo libpinyin-data ;;
    zh_tw) echo libpinyin-data opencc libopencc-data ;;
  esac
  echo hunspell aspell
}

lists_of() {
  case "$1" in
    ja | ko | zh_cn) echo "content/lexicon/$1" ;;
    zh_tw) echo "content/lexicon/zh_cn content/lexicon/zh_tw" ;;
  esac
}

stamp_of() {
  local code="$1"
  {
    echo "seed $seed stages $stages"
    for p in $(packages_of "$code"); do dpkg-query -W -f='${Package} ${Version}\n' "$p"; done
    cd "$repo"
    for f in tools/build-languages.sh content/stage_rules.tsv src/data/Utf8.cpp \
      "content/filters/${code}_blocklist.txt" "content/filters/${code}_excluded.txt" \
      "content/common/${code}_common.txt" \
      "content/keys/${code}_keys.txt"; do
      [ -f "$f" ] && { echo "$f"; cat "$f"; }
    done
    local tool=tools/lexicon
    if [ "$code" = en ]; then
      echo "wordnet $wordnet"
      tool=tools/worddb
    fi
    find "$tool" tools/stagegen $(lists_of "$code") -type f \
      \( -name '*.py' -o -name '*.cpp' -o -name '*.h' -o -name '*.tsv' -o -name 'CMakeLists.txt' \) \
      -not -path '*/__pycache__/*' | LC_ALL=C sort | while read -r f; do echo "$f"; cat "$f"; done
  } | sha256sum | cut -d' ' -f1
}

is_current() {
  local code="$1" want="$2"
  [ -f "$stamps/$code" ] && [ "$(cat "$stamps/$code")" = "$want" ] &&
    [ -f "$assets/stage/db_$code.json" ] && [ -f "$assets/Data/word/$code.csv" ] &&
    [ -f "$assets/Data/$code/stage_$stages.csv" ]
}

todo=()
declare -A want
for code in "${languages[@]}"; do
  want[$code]="$(stamp_of "$code")"
  if ! is_current "$code" "${want[$code]}"; then todo+=("$code"); fi
done
if [ ${#todo[@]} -eq 0 ]; then
  echo "languages: ${languages[*]} up to date"
  exit 0
fi

cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=Release -DLG_TESTS=OFF -DLG_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target stagegen worddb >/dev/null
mkdir -p "$stamps" "$build/language-logs"

cores="$(nproc)"
# One file per language still building. The stage builder's output does not depend on its
# thread count, so each language's stages take a share of the cores among the languages
# still building when they start: the first ones share the machine with every word list
# still being made, the last ones get most of it.
running="$build/language-running"
rm -rf "$running"
mkdir -p "$running"

stage_threads() {
  local left
  left=$(find "$running" -type f | wc -l)
  [ "$left" -lt 1 ] && left=1
  local threads=$(((cores + left - 1) / left))
  [ "$threads" -lt 2 ] && threads=2
  echo "$threads"
}

build_one() {
  local code="$1"
  touch "$running/$code"
  trap 'rm -f "$running/$code"' EXIT
  rm -f "$stamps/$code"
  if [ "$code" = en ]; then
    local lists=()
    for list in "${english_lists[@]}"; do lists+=(--word-list "$list"); done
    "$build/tools/worddb/worddb" --wordnet "$wordnet" \
      --blocklist "$repo/content/filters/en_blocklist.txt" \
      --keys "$repo/content/keys/en_keys.txt" \
      --db "$assets/stage/db_en.json" --pool "$assets/Data/word/en.csv" "${lists[@]}"
  else
    python3 "$repo/tools/lexicon/build.py" --lang "$code" --repo "$repo" --out "$assets"
  fi
  rm -rf "$assets/Data/$code"
  local threads
  threads="$(stage_threads)"
  echo "stage threads: $threads"
  "$build/tools/stagegen/stagegen" --db "$assets/stage/db_$code.json" --lang "$code" \
    --out "$assets" --rules "$rules" --stages "$stages" --seed "$seed" --threads "$threads"
}

echo "languages: building ${todo[*]}"
started=$(date +%s)
declare -A job
for code in "${todo[@]}"; do
  build_one "$code" >"$build/language-logs/$code.log" 2>&1 &
  job[$code]=$!
done
failed=()
for code in "${todo[@]}"; do
  if wait "${job[$code]}"; then
    echo "${want[$code]}" >"$stamps/$code"
    grep -E '^lexicon .*: [0-9]+ (synonym sets|lines)|^worddb|^stage threads|^stages built|^mean|^words per|^most used' \
      "$build/language-logs/$code.log" | sed "s/^/  $code: /"
  else
    failed+=("$code")
    echo "languages: $code failed, last lines of $build/language-logs/$code.log:" >&2
    tail -5 "$build/language-logs/$code.log" >&2
  fi
done
echo "languages: done in $(($(date +%s) - started)) s"
[ ${#failed[@]} -eq 0 ]
