#!/usr/bin/env bash
# The game's browser test: builds the web version, serves it on a loopback
# port and runs tests/render/web/game-web.mjs, hud-web.mjs, edit-web.mjs,
# belts-web.mjs, inspect-web.mjs, research-web.mjs, factories-web.mjs,
# tutorial-web.mjs, shell-web.mjs, palette-web.mjs, blueprint-web.mjs,
# savefile-web.mjs, loading-web.mjs, statistics-web.mjs and storage-web.mjs in
# headless Chromium as phones.
# Screenshots go to build/test-shots/ (or $1).
set -euo pipefail
cd "$(dirname "$0")/.."
SHOTS="$(realpath -m "${1:-build/test-shots}")"
bash scripts/deps.sh web
bash scripts/build-web.sh quillspark >/dev/null
(cd tests/render/web && { [[ -d node_modules/playwright-core ]] || npm ci --no-audit --no-fund >/dev/null; })

source scripts/serve-site.sh build/web/site/quillspark
status=0
node tests/render/web/game-web.mjs "http://127.0.0.1:$PORT/" "$SHOTS" || status=1
node tests/render/web/hud-web.mjs "http://127.0.0.1:$PORT/" "$SHOTS" || status=1
node tests/render/web/edit-web.mjs "http://127.0.0.1:$PORT/" "$SHOTS" || status=1
node tests/render/web/belts-web.mjs "http://127.0.0.1:$PORT/" "$SHOTS" || status=1
node tests/render/web/inspect-web.mjs "http://127.0.0.1:$PORT/" "$SHOTS" || status=1
node tests/render/web/research-web.mjs "http://127.0.0.1:$PORT/" "$SHOTS" || status=1
node tests/render/web/factories-web.mjs "http://127.0.0.1:$PORT/" "$SHOTS" || status=1
node tests/render/web/tutorial-web.mjs "http://127.0.0.1:$PORT/" "$SHOTS" || status=1
node tests/render/web/shell-web.mjs "http://127.0.0.1:$PORT/" "$SHOTS" || status=1
node tests/render/web/palette-web.mjs "http://127.0.0.1:$PORT/" "$SHOTS" || status=1
node tests/render/web/blueprint-web.mjs "http://127.0.0.1:$PORT/" "$SHOTS" || status=1
node tests/render/web/savefile-web.mjs "http://127.0.0.1:$PORT/" "$SHOTS" || status=1
node tests/render/web/loading-web.mjs "http://127.0.0.1:$PORT/" "$SHOTS" || status=1
node tests/render/web/statistics-web.mjs "http://127.0.0.1:$PORT/" "$SHOTS" || status=1
node tests/render/web/storage-web.mjs "http://127.0.0.1:$PORT/" "$SHOTS" || status=1
exit $status
