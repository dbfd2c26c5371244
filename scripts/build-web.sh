#!/usr/bin/env bash
# Builds the web version into build/web. Each web app gets a folder
# build/web/site/<target>/ with index.html, app.js, app.wasm, app.data (the
# content, preloaded), manifest.webmanifest, icons and sw.js, ready to be
# served as static files. Targets: quillspark (the game) and
# qs_render_demo; give one or more names to build only those.
set -euo pipefail
cd "$(dirname "$0")/.."
DEPS=$(bash scripts/web-toolchain.sh | tail -n1)
export NODE_PATH=/usr/share/nodejs

targets=("${@:-quillspark}")
if [[ ! -f build/web/CMakeCache.txt ]]; then
  emcmake cmake -S . -B build/web -G Ninja \
    -DCMAKE_BUILD_TYPE=Release \
    -DQS_BUILD_TESTS=OFF -DQS_BUILD_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="-fexceptions" -DCMAKE_EXE_LINKER_FLAGS="-fexceptions" \
    -Dnlohmann_json_DIR="$DEPS/cmake" \
    -DZLIB_INCLUDE_DIR="$DEPS/include" -DZLIB_LIBRARY="$DEPS/lib/libz.a" \
    -DSTB_INCLUDE_DIR="$DEPS/include" >/dev/null
fi
cmake --build build/web --target "${targets[@]}"
for t in "${targets[@]}"; do echo "build/web/site/$t"; done
