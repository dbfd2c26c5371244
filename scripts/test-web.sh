#!/usr/bin/env bash
# The browser test: builds the web version, serves it on a loopback port,
# and runs tests/render/web/web-test.mjs in headless Chromium as a phone.
# Screenshots go to build/test-shots/ (or $1).
set -euo pipefail
cd "$(dirname "$0")/.."
SHOTS="$(realpath -m "${1:-build/test-shots}")"
bash scripts/deps.sh web
bash scripts/build-web.sh qs_render_demo >/dev/null
(cd tests/render/web && { [[ -d node_modules/playwright-core ]] || npm ci --no-audit --no-fund >/dev/null; })

source scripts/serve-site.sh build/web/site/qs_render_demo
node tests/render/web/web-test.mjs "http://127.0.0.1:$PORT/" "$SHOTS"
