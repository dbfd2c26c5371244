#!/usr/bin/env bash
# Builds the release preset and runs the benchmarks. Extra arguments go to
# Google Benchmark (for example --benchmark_filter=HandleFactory).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh core
cmake --preset release >/dev/null
cmake --build --preset release --target qs_bench
exec build/release/bench/qs_bench "$@"
