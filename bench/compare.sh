#!/usr/bin/env bash
# Compares zerctl's packing and bet counting with standard tools on the same
# generated file of one million single bets, in one run, and prints the ratios.
# Usage: bench/compare.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
zerctl="$build/apps/zerctl/zerctl"
[ -x "$zerctl" ] || { echo "build zerctl first (bash scripts/build)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
file="$work/bets.txt"
python3 - "$file" <<'PY'
import random, sys
random.seed(7)
with open(sys.argv[1], "w", newline="") as out:
    for _ in range(1_000_000):
        front = sorted(random.sample(range(1, 36), 5))
        back = sorted(random.sample(range(1, 13), 2))
        out.write(",".join("%02d" % n for n in front) + "|" + ",".join("%02d" % n for n in back) + "\r\n")
PY

# Best wall times of two shell commands over seven rounds, in milliseconds. The two
# take turns, so a busy moment on the machine falls on both alike.
best_pair_ms() {
  local best_a="" best_b=""
  for _ in 1 2 3 4 5 6 7; do
    local start end ms
    start=$(date +%s%N); bash -c "$1" >/dev/null; end=$(date +%s%N)
    ms=$(( (end - start) / 1000000 ))
    if [ -z "$best_a" ] || [ "$ms" -lt "$best_a" ]; then best_a=$ms; fi
    start=$(date +%s%N); bash -c "$2" >/dev/null; end=$(date +%s%N)
    ms=$(( (end - start) / 1000000 ))
    if [ -z "$best_b" ] || [ "$ms" -lt "$best_b" ]; then best_b=$ms; fi
  done
  echo "$best_a $best_b"
}

ratio() { python3 -c "print('%.2f' % ($1 / max($2, 1)))"; }

echo "file: $(wc -c <"$file") bytes, $(wc -l <"$file") lines"
read -r pack gzb64 < <(best_pair_ms "'$zerctl' pack '$file'" "gzip -6 -c '$file' | base64 -w 76")
echo "zerctl pack:                 ${pack} ms"
echo "gzip -6 -c | base64 -w 76:   ${gzb64} ms"
echo "pack ratio: $(ratio "$pack" "$gzb64")"
read -r count wcl < <(best_pair_ms "'$zerctl' bets count --play 1 --file '$file'" "wc -l '$file'")
echo "zerctl bets count --file:    ${count} ms"
echo "wc -l:                       ${wcl} ms"
echo "bets count ratio: $(ratio "$count" "$wcl")"
"$zerctl" bets count --play 1 --file "$file"
