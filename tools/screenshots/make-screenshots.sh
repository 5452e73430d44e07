#!/usr/bin/env bash
# Builds the screenshot tour and writes one picture of every screen of the game into
# docs/screenshots/ (or the folder given):
#
#   tools/screenshots/make-screenshots.sh [out-dir]      (build dir: build-shots)
#
# The tour plays the shipped content off-screen at 540 x 960 with a fresh save folder and a
# fixed seed, so the same tree gives the same pictures. Needs the SDL2 development packages
# (SDL2, SDL2_image, SDL2_ttf, SDL2_mixer) and the Noto fonts the game draws its text with.
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
out="${1:-$repo/docs/screenshots}"
build="${LG_SHOTS_BUILD:-$repo/build-shots}"
jobs="$(nproc 2>/dev/null || echo 2)"

cmake -S "$repo" -B "$build" -DLG_BENCH=OFF >/dev/null
cmake --build "$build" -j"$jobs" --target screenshot-tour >/dev/null
if [ ! -x "$build/screenshot-tour" ]; then
  echo "make-screenshots: no screenshot-tour was built (are the SDL2 packages installed?)" >&2
  exit 1
fi

mkdir -p "$out"
rm -f "$out"/[0-9][0-9]-*.png
"$build/screenshot-tour" "$out" --seed 7 2>"$build/screenshot-tour.log"
# The agreement, the GDPR dialog and the more-games screen: a second launch on another device.
"$build/screenshot-tour" "$out" --seed 7 --consent 2>"$build/screenshot-tour-consent.log"
echo "make-screenshots: the game's logs are in $build/screenshot-tour.log and $build/screenshot-tour-consent.log"
