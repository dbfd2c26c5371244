#!/usr/bin/env bash
# Builds the game and starts it. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh core
cmake --preset release >/dev/null
cmake --build --preset release --target quillspark
exec build/release/app/quillspark "$@"
