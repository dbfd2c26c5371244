#!/usr/bin/env bash
# Measures the game's web build as a phone meets it: the gzipped size of
# each file it downloads before the first frame (and their total), and the
# time from navigation to the first frame in headless Chromium, the median
# of several loads with a fresh cache each. Give a site folder to measure
# one already built (build/web/site/quillspark by default, built first).
#
#   bash scripts/bench-web-game.sh [SITE] [LOADS]
set -euo pipefail
cd "$(dirname "$0")/.."
SITE="${1:-}"
if [[ -z "$SITE" ]]; then
  bash scripts/build-web.sh quillspark >/dev/null
  SITE=build/web/site/quillspark
fi
total=0
for f in app.wasm app.data app.js index.html; do
  gz=$(gzip -9 -c "$SITE/$f" | wc -c)
  total=$((total + gz))
  printf '%-10s %8d bytes, %8d gzipped\n' "$f" "$(stat -c %s "$SITE/$f")" "$gz"
done
printf '%-10s %8s        %8d gzipped (%d KB)\n' total "" "$total" "$((total / 1024))"
(cd tests/render/web && { [[ -d node_modules/playwright-core ]] || npm ci --no-audit --no-fund >/dev/null; })
source scripts/serve-site.sh "$SITE"
node tests/render/web/bench-web-game.mjs "http://127.0.0.1:$PORT/" "${2:-9}"
