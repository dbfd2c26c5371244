#!/usr/bin/env bash
# Builds the Mono harness into WORKDIR and runs the interop test program
# against it: run_interop.sh TEST_PROGRAM WORKDIR
set -euo pipefail
test_program=$1
workdir=$2
here=$(cd "$(dirname "$0")" && pwd)
if ! command -v mono >/dev/null || ! command -v mcs >/dev/null; then
  echo "FAILED: the interop test needs Mono (mono, mcs): run 'bash scripts/deps.sh mono' to install it" >&2
  exit 1
fi
mkdir -p "$workdir"
harness=$workdir/NrbfHarness.exe
if [[ ! -f $harness || $here/NrbfHarness.cs -nt $harness || $here/GameState.cs -nt $harness ]]; then
  mcs -nologo -optimize+ -out:"$harness" "$here/NrbfHarness.cs" "$here/GameState.cs"
fi
QS_MONO_HARNESS=$harness QS_MONO_WORKDIR=$workdir exec "$test_program"
