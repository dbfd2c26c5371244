#!/usr/bin/env bash
# Builds the web version and serves it on this machine only:
#   bash scripts/serve-web.sh [PORT] [TARGET]
# then open http://127.0.0.1:PORT/ (default port 8080, target quillspark, the game;
# qs_render_demo is the renderer's demo).
set -euo pipefail
cd "$(dirname "$0")/.."
PORT="${1:-8080}"
TARGET="${2:-quillspark}"
bash scripts/build-web.sh "$TARGET" >/dev/null
echo "Serving build/web/site/$TARGET on http://127.0.0.1:$PORT/"
exec python3 -m http.server "$PORT" --bind 127.0.0.1 --directory "build/web/site/$TARGET"
