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
(cd platform/web/minify && { [[ -d node_modules/terser ]] || npm ci --no-audit --no-fund >/dev/null; })
# Built for size: a phone downloads every byte before the first frame.
# -Os with link-time optimisation and -Oz at the link (wasm-opt) take a
# third off the wasm without costing frame time (the render demo's --bench
# measures it). A folder configured with other settings is configured again.
config=(-DCMAKE_BUILD_TYPE=MinSizeRel
        -DQS_BUILD_TESTS=OFF -DQS_BUILD_BENCH=OFF
        "-DCMAKE_CXX_FLAGS=-fexceptions -flto" "-DCMAKE_C_FLAGS=-flto"
        "-DCMAKE_EXE_LINKER_FLAGS=-fexceptions -flto -Oz"
        -Dnlohmann_json_DIR="$DEPS/cmake"
        -DZLIB_INCLUDE_DIR="$DEPS/include" -DZLIB_LIBRARY="$DEPS/lib/libz.a"
        -DSTB_INCLUDE_DIR="$DEPS/include")
if [[ ! -f build/web/CMakeCache.txt || "$(cat build/web/.configured-with 2>/dev/null)" != "${config[*]}" ]]; then
  rm -f build/web/CMakeCache.txt
  emcmake cmake -S . -B build/web -G Ninja "${config[@]}" >/dev/null
  printf '%s' "${config[*]}" > build/web/.configured-with
fi
cmake --build build/web --target "${targets[@]}" -j "${QS_BUILD_JOBS:-3}"
for t in "${targets[@]}"; do echo "build/web/site/$t"; done
