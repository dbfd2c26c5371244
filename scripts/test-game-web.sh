#!/usr/bin/env bash
# The game's browser tests: builds the web version and runs every script
# tests/render/web/*-web.mjs but the benchmarks, one after another, in
# headless Chromium as phones (the test suite runs them as tests of their
# own, side by side). Screenshots go to build/test-shots/ (or $1).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/prepare-web-tests.sh
status=0
for script in tests/render/web/*-web.mjs; do
  name=$(basename "$script")
  [[ $name == bench-* ]] && continue
  echo "== $name"
  bash scripts/run-web-script.sh quillspark "$name" "${1:-}" || status=1
done
exit $status
