#!/usr/bin/env bash
# Runs one fuzz target for a number of seconds, starting from its committed seeds.
# Usage: fuzz/run.sh TARGET SECONDS   (TARGET: bet_count, codefile, gbk_codec, ...)
# Builds the target in build-fuzz/ (BUILD_DIR overrides) with clang. Inputs it finds
# go to BUILD_DIR/corpus/TARGET, crashes to BUILD_DIR/crashes/TARGET; the committed
# seeds in fuzz/corpus/TARGET stay as they are.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -ne 2 ] || ! [[ $2 =~ ^[0-9]+$ ]]; then
  echo "usage: fuzz/run.sh TARGET SECONDS" >&2
  exit 2
fi
target=${1%_fuzz}
seconds=$2
seeds="fuzz/corpus/$target"
[ -f "fuzz/${target}_fuzz.cpp" ] || { echo "no fuzz target '$target' in fuzz/" >&2; exit 2; }
[ -d "$seeds" ] || { echo "no seed corpus $seeds" >&2; exit 2; }

build=${BUILD_DIR:-build-fuzz}
if [ ! -f "$build/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZER_FUZZ=ON >/dev/null
fi
cmake --build "$build" --target "${target}_fuzz" -j"$(nproc)" >/dev/null

work="$build/corpus/$target"
crashes="$build/crashes/$target"
mkdir -p "$work" "$crashes"
exec "$build/fuzz/${target}_fuzz" "$work" "$seeds" -max_total_time="$seconds" -timeout=10 \
  -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$crashes/"
