#!/usr/bin/env bash
# Compares reading a GetProjectList reply of 100,000 rows (unpack and fill the
# records) with `gzip -dc` of the same payload, in one run, and prints the ratio.
# Usage: bench/project_list_compare.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
bench="$build/bench/project_list_bench"
[ -x "$bench" ] || { echo "build project_list_bench first (bash scripts/build)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
payload="$work/payload.gz"

# The benchmark writes the payload it reads, then times itself: the CPU time of a
# read (mean of 5), which a busy machine disturbs least.
read_ms=$("$bench" --write-payload="$payload" --benchmark_format=csv 2>/dev/null |
  awk -F, '/BM_ReadProjectList100k/ { printf "%.1f", $4 }')

# The CPU time (user + system) of gzip -dc, best of five, in milliseconds.
gzip_ms=""
for _ in 1 2 3 4 5; do
  ms=$( { TIMEFORMAT='%3U %3S'; time gzip -dc "$payload" >/dev/null; } 2>&1 |
    awk '{ printf "%d", ($1 + $2) * 1000 }')
  if [ -z "$gzip_ms" ] || [ "$ms" -lt "$gzip_ms" ]; then gzip_ms=$ms; fi
done

echo "payload: $(wc -c <"$payload") bytes gzip, $(gzip -dc "$payload" | wc -c) bytes unpacked"
echo "read 100,000 project rows: ${read_ms} ms (CPU)"
echo "gzip -dc of the payload:   ${gzip_ms} ms (CPU)"
python3 -c "print('ratio: %.2f (goal: at most 2)' % ($read_ms / max($gzip_ms, 1)))"
