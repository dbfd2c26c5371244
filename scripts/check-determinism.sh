#!/usr/bin/env bash
# Plays the fixed driver script of tests/data/determinism in two processes
# at once and compares the hash each answers with the stored one.
# Usage: check-determinism.sh QUILLSPARK [--print]
set -euo pipefail
bin=$1
root=$(cd "$(dirname "$0")/.." && pwd)
pin=$root/tests/data/determinism
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

play() {
  mkdir -p "$work/$1"
  "$bin" --headless --data-dir "$work/$1" --seed 1234 --utc-ticks 638700000000000000 \
    --layout "$root/tests/data/layouts/starter.json" < "$pin/script.jsonl" > "$work/$1.out"
  python3 -c 'import json,sys
for line in open(sys.argv[1]):
    a = json.loads(line)
    if "hash" in a: print(a["hash"])' "$work/$1.out" > "$work/$1.hash"
}

play first & first=$!
play second & second=$!
wait $first
wait $second
a=$(cat "$work/first.hash") b=$(cat "$work/second.hash") expected=$(cat "$pin/expected-hash.txt")
if [[ ${2:-} == --print ]]; then echo "$a"; exit 0; fi
echo "first process: $a, second process: $b, stored: $expected"
[[ -n $a && $a == "$b" ]] || { echo "the two processes played different games"; exit 1; }
[[ $a == "$expected" ]] || { echo "the game played differs from the stored pin (see tests/data/determinism/README.md)"; exit 1; }
echo "1 passed, 0 failed"
