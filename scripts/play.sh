#!/usr/bin/env bash
# Starts the game from the build of `make build`. With a display it opens the window; without
# one it plays a short run off-screen and says where its screenshots are.
set -euo pipefail
cd "$(dirname "$0")/.."
binary=build/lexigrove
if [ ! -x "$binary" ]; then
  echo "play: $binary is missing; run 'make build' first" >&2
  exit 1
fi
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$binary" "$@"
fi
shots="${LEXIGROVE_SCREENSHOTS:-build/screenshots}"
save="$(mktemp -d)"
mkdir -p "$shots"
echo "play: no display found, the autoplay bot plays two stages off-screen"
status=0
# One wrong letter per stage, so the failure popup is photographed along with the clear screen.
"$binary" --headless --autoplay 2 --autoplay-mistakes --save-dir "$save" --screenshot-dir "$shots" "$@" || status=$?
rm -rf "$save"
echo "play: screenshots of every scene, every popup and the end are in $shots:"
ls -1 "$shots" | sed 's/^/  /'
exit $status
