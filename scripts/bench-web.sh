#!/usr/bin/env bash
# Measures the web build: the gzipped size of what a phone downloads, the
# time from page load to first frame, and the frame time of the full grid
# (the render demo's --bench mode) in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build-web.sh qs_render_demo >/dev/null
SITE=build/web/site/qs_render_demo
for f in app.wasm app.data app.js; do
  printf '%-9s %8d bytes, %8d gzipped\n' "$f" "$(stat -c %s "$SITE/$f")" "$(gzip -9 -c "$SITE/$f" | wc -c)"
done
(cd tests/render/web && { [[ -d node_modules/playwright-core ]] || npm ci --no-audit --no-fund >/dev/null; })
PORT=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server "$PORT" --bind 127.0.0.1 --directory "$SITE" >/dev/null 2>&1 &
SERVER=$!
trap 'kill $SERVER 2>/dev/null || true' EXIT
sleep 0.5
node tests/render/web/bench-web.mjs "http://127.0.0.1:$PORT/"
