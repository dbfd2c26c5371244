#!/usr/bin/env bash
# Builds the game and starts it: in a window on a desktop with a display,
# without one otherwise. Extra arguments go to the game (--help lists them).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh core desktop
cmake --preset release >/dev/null
cmake --build --preset release --target quillspark
exec build/release/app/quillspark "$@"
