#!/usr/bin/env bash
# Makes ready what the browser tests need: Chromium and the web toolchain,
# the game's and the render demo's web builds, and the tests' npm packages.
# The tests themselves run through scripts/run-web-script.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh web
bash scripts/build-web.sh quillspark qs_render_demo >/dev/null
(cd tests/render/web && { [[ -d node_modules/playwright-core ]] || npm ci --no-audit --no-fund >/dev/null; })
