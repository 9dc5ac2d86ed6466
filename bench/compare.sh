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

# Best wall time of five runs of a shell command, in milliseconds.
best_ms() {
  local best=""
  for _ in 1 2 3 4 5; do
    local start end
    start=$(date +%s%N)
    bash -c "$1" >/dev/null
    end=$(date +%s%N)
    local ms=$(( (end - start) / 1000000 ))
    if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
  done
  echo "$best"
}

ratio() { python3 -c "print('%.2f' % ($1 / max($2, 1)))"; }

echo "file: $(wc -c <"$file") bytes, $(wc -l <"$file") lines"
pack=$(best_ms "'$zerctl' pack '$file'")
gzb64=$(best_ms "gzip -6 -c '$file' | base64 -w 76")
echo "zerctl pack:                 ${pack} ms"
echo "gzip -6 -c | base64 -w 76:   ${gzb64} ms"
echo "pack ratio: $(ratio "$pack" "$gzb64")"
count=$(best_ms "'$zerctl' bets count --play 1 --file '$file'")
wcl=$(best_ms "wc -l '$file'")
echo "zerctl bets count --file:    ${count} ms"
echo "wc -l:                       ${wcl} ms"
echo "bets count ratio: $(ratio "$count" "$wcl")"
"$zerctl" bets count --play 1 --file "$file"
