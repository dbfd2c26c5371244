#!/usr/bin/env bash
# Builds every test with the address and undefined-behaviour sanitizers and
# runs them all, the desktop test under Xvfb and the browser test among
# them (labels "desktop" and "web": the web builds once and each browser
# script runs as a test of its own); then a short run of every fuzz target
# (clang with libFuzzer).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh core desktop web mono fuzz
# The web build is minutes of mostly serial compiling and linking: it runs
# beside the sanitizer build, and the browser tests' fixture then finds it
# done (where it failed, the fixture runs it again and shows why).
mkdir -p build
bash scripts/prepare-web-tests.sh >build/prepare-web-tests.log 2>&1 &
web_build=$!
trap 'kill "$web_build" 2>/dev/null || true' EXIT
cmake --preset asan >/dev/null
cmake --build --preset asan
wait "$web_build" || echo "the web build failed (build/prepare-web-tests.log); its test will say why"
ctest --preset asan

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target fuzz_save_decoder fuzz_save_file fuzz_imported_save fuzz_content_files fuzz_blueprint_text fuzz_statistics_file
ctest --preset fuzz -L fuzz
