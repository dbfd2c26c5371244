#!/usr/bin/env bash
# The render demo's browser test: builds the web version and runs
# tests/render/web/web-test.mjs in headless Chromium as a phone.
# Screenshots go to build/test-shots/ (or $1).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/prepare-web-tests.sh
bash scripts/run-web-script.sh qs_render_demo web-test.mjs "${1:-}"
