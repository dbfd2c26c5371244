#!/usr/bin/env bash
# Runs two builds' benchmarks in one session, alternated over a few rounds,
# so that a before and an after meet the same machine load:
#
#   bash scripts/bench-side-by-side.sh OLD/qs_bench NEW/qs_bench [FILTER] [ROUNDS]
#
# Each binary runs from its own checkout's root (two folders above
# build/<preset>/bench), where the benchmarks that read tests/data find it.
set -euo pipefail
[[ $# -ge 2 ]] || { echo "usage: $0 OLD_QS_BENCH NEW_QS_BENCH [FILTER] [ROUNDS]" >&2; exit 2; }
filter="${3:-BM_HandleFactory\$|BM_EncodeOnly|BM_DecodeOnly|BM_EncodeCompress|BM_DecompressDecode|BM_SaveEncodeCompress/10|BM_SaveDecompressDecode/10|BM_SaveMainThreadShare/10|BM_SaveOursVersusMono/10}"
for round in $(seq "${4:-2}"); do
  for bin in "$1" "$2"; do
    bin="$(realpath "$bin")"
    echo "=== round $round: $bin"
    (cd "$(dirname "$bin")/../../.." && "$bin" --benchmark_filter="$filter")
  done
done
