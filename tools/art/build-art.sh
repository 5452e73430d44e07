#!/usr/bin/env bash
# The art step: turns the sources in content/ into the packaged files in assets/.
#
#   tools/art/build-art.sh [build-dir]        (default build-dir: build-art)
#
# - every SVG listed in content/art/outputs.txt -> WebP (or PNG where the asset name says so),
#   rasterised with rsvg-convert and encoded with cwebp;
# - the skeleton texts (content/art/spine/*.json, *.atlas) and the GDPR sheets' plists, copied;
# - the five bitmap fonts, drawn by tools/bmfont from DejaVu Sans Bold;
# - the nine sounds, synthesised by tools/sound;
# - docs/art.png, the contact sheet of every picture;
# - the screenshot tour's sample more-games catalogue (tools/screenshots/catalogue/).
#
# Same sources, same tools: same bytes. The results are committed, so the game and its tests
# never need this step; run it after changing anything in content/art or tools/{art,bmfont,sound}.
# Needs: rsvg-convert (librsvg2-bin), cwebp (webp), the Noto and DejaVu fonts, cmake and SDL2_ttf.
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-$repo/build-art}"
art="$repo/content/art"
assets="$repo/assets"
jobs="$(nproc 2>/dev/null || echo 2)"

for tool in rsvg-convert cwebp cmake; do
  command -v "$tool" >/dev/null || { echo "build-art: $tool is missing" >&2; exit 1; }
done

# ---- pictures --------------------------------------------------------------------------------
# Small pictures are stored lossless; big ones (backgrounds, panels) as high-quality lossy WebP
# with an exact alpha channel, which keeps them far below 200 KB.
export art assets
rasterise() {
  local src="$1" out="$2" tmp
  tmp="$(mktemp --suffix=.png)"
  mkdir -p "$assets/$(dirname "$out")"
  rsvg-convert -f png -o "$tmp" "$art/$src"
  case "$out" in
    *.png) cp "$tmp" "$assets/$out" ;;
    *.webp)
      local w h
      read -r w h < <(head -c 24 "$tmp" | od -An -tu1 -j16 -N8 |
        awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
      if [ $((w * h)) -le 160000 ]; then
        cwebp -quiet -metadata none -lossless -z 9 -exact "$tmp" -o "$assets/$out"
      else
        cwebp -quiet -metadata none -q 90 -m 6 -sharp_yuv -alpha_q 100 -exact "$tmp" -o "$assets/$out"
      fi
      ;;
    *) echo "build-art: no rule for $out" >&2; rm -f "$tmp"; return 1 ;;
  esac
  rm -f "$tmp"
}
export -f rasterise
grep -v '^#' "$art/outputs.txt" | xargs -P "$jobs" -n 2 bash -c 'rasterise "$0" "$1"'
echo "pictures: $(grep -vc '^#' "$art/outputs.txt")"
# The screenshot tour's sample catalogue goes below the repository, not into the assets.
grep -v '^#' "$art/samples/outputs.txt" | assets="$repo" xargs -P "$jobs" -n 2 bash -c 'rasterise "$0" "$1"'
echo "sample catalogue: $(grep -vc '^#' "$art/samples/outputs.txt")"

# ---- skeleton texts and the sprite sheet's frame list ------------------------------------------
mkdir -p "$assets/spine" "$assets/pList"
cp "$art"/spine/*.json "$art"/spine/*.atlas "$assets/spine/"
cp "$art"/pList/gdpr*.plist "$assets/pList/"

# ---- bitmap fonts and sounds -------------------------------------------------------------------
tools_build="$build/art-tools"
cmake -S "$repo" -B "$tools_build" -DCMAKE_BUILD_TYPE=Release -DLG_TESTS=OFF -DLG_BENCH=OFF >/dev/null
cmake --build "$tools_build" -j"$jobs" --target bmfont sound >/dev/null
bold="$(fc-match -f '%{file}' 'DejaVu Sans:bold')"
font() {  # name size fill [fill-bottom] outline outline-colour
  "$tools_build/tools/bmfont/bmfont" --font "$bold" --size "$2" --fill "$3" --fill-bottom "$4" \
    --outline "$5" --outline-colour "$6" --shadow "$7" --out "$assets/BMFont/$1.fnt"
}
mkdir -p "$assets/BMFont"
font NUM_stage 64 FFE27A FF9F1C 5 7A3A00 4    # stage number of the clear screen, daily amount
font numnumCom 44 FFFFFF FFFFFF 3 0F4F5E 2    # coin counts; white so the label colour tints it
font numnum3 38 FFFFFF FFFFFF 3 2E7D32 2      # cleared stage
font numnum1 40 FFFFFF FFF4E0 3 A34F00 2      # next stage to play
font numFont_0 38 7D939C 7D939C 2 F2F7F9 0    # locked stage
mkdir -p "$assets/sound"
"$tools_build/tools/sound/sound" "$assets/sound"

# ---- contact sheet -----------------------------------------------------------------------------
sheet="$(mktemp --suffix=.svg)"
trap 'rm -f "$sheet"' EXIT
python3 "$repo/tools/art/contact-sheet.py" "$art" > "$sheet"
rsvg-convert -f png -o "$repo/docs/art.png" "$sheet"
echo "contact sheet: docs/art.png"
