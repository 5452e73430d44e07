#!/usr/bin/env bash
# Unpacks the Debian package into a scratch root (dpkg -x) and plays a stage headless from
# there, as an installed game: no --data, no --save-dir.
#   scripts/test-package.sh BUILD_DIR       packs BUILD_DIR with cpack first
#   scripts/test-package.sh --deb FILE      checks a package already made (make package)
set -euo pipefail
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail() {
  echo "package: $*" >&2
  exit 1
}

if [ "${1:-}" = "--deb" ]; then
  deb="${2:-}"
  [ -f "$deb" ] || fail "no package at '$deb'"
else
  build="$1"
  # zstd instead of the release's default: the same contents, packed in a fraction of the time.
  if ! (cd "$build" && cpack -G DEB -B "$work/out" -D CPACK_DEBIAN_COMPRESSION_TYPE=zstd \
        >"$work/cpack.log" 2>&1); then
    cat "$work/cpack.log" >&2
    fail "cpack failed"
  fi
  deb="$(ls "$work"/out/lexigrove_*_*.deb 2>/dev/null | head -1)"
fi
[ -n "$deb" ] || fail "no lexigrove_*.deb in $work/out"

dpkg-deb --field "$deb" Package | grep -qx lexigrove || fail "the package is not named lexigrove"
depends="$(dpkg-deb --field "$deb" Depends)"
for needed in fonts-noto-cjk fonts-dejavu-core libsdl2; do
  grep -q "$needed" <<<"$depends" || fail "Depends lacks $needed: $depends"
done

root="$work/root"
dpkg -x "$deb" "$root"
for file in usr/bin/lexigrove usr/share/lexigrove/stage/db_en.json \
            usr/share/lexigrove/Data/en/stage_1.csv usr/share/applications/lexigrove.desktop \
            usr/share/icons/hicolor/256x256/apps/lexigrove.png \
            usr/share/icons/hicolor/64x64/apps/lexigrove.png; do
  [ -e "$root/$file" ] || fail "$file is not in the package"
done
grep -qx "Exec=lexigrove" "$root/usr/share/applications/lexigrove.desktop" \
  || fail "the desktop entry does not start lexigrove"
[ ! -e "$root/usr/share/lexigrove/.content-stamps" ] || fail "the build's stamps were packaged"

# A user with nothing set up: saves go under the user's data folder.
home="$work/home"
mkdir -p "$home"
output="$(cd "$work" && env -u XDG_DATA_HOME HOME="$home" \
  "$root/usr/bin/lexigrove" --headless --autoplay 1 --seed 11 --lang en 2>&1)" \
  || fail "the installed program failed: $output"
grep -q "^stage 1: cleared" <<<"$output" || fail "stage 1 was not cleared: $output"
saves="$home/.local/share/lexigrove"
[ -s "$saves/ingame.json" ] || fail "no ingame.json in $saves"
grep -q "content in $root/usr/share/lexigrove" "$saves/lexigrove.log" \
  || fail "the content was not read from the package: $(head -3 "$saves/lexigrove.log")"
echo "package: $(basename "$deb") installs into a scratch root and clears stage 1 from there"
