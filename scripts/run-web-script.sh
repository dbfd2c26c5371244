#!/usr/bin/env bash
# Runs one browser script of tests/render/web in headless Chromium against
# a site already built (scripts/prepare-web-tests.sh), served on a loopback
# port of its own, so that several can run side by side.
#   bash scripts/run-web-script.sh SITE SCRIPT [SHOT_DIR]
# SITE: quillspark or qs_render_demo; screenshots go to build/test-shots/
# (or SHOT_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
site="build/web/site/$1"
script="tests/render/web/$2"
SHOTS="$(realpath -m "${3:-build/test-shots}")"
[[ -f "$site/index.html" ]] || { echo "$site is not built: run scripts/prepare-web-tests.sh"; exit 1; }
[[ -d tests/render/web/node_modules/playwright-core ]] || { echo "the browser tests' packages are missing: run scripts/prepare-web-tests.sh"; exit 1; }
source scripts/serve-site.sh "$site"
node "$script" "http://127.0.0.1:$PORT/" "$SHOTS"
