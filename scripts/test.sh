#!/usr/bin/env bash
# Builds every test with the address and undefined-behaviour sanitizers and
# runs them all, the desktop test under Xvfb and the browser test among
# them (labels "desktop" and "web").
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh core desktop web mono
cmake --preset asan >/dev/null
cmake --build --preset asan
ctest --preset asan
