#!/usr/bin/env bash
# Builds every test with the address and undefined-behaviour sanitizers and
# runs them all.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh core mono
cmake --preset asan >/dev/null
cmake --build --preset asan
ctest --preset asan
