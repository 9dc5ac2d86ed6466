#!/usr/bin/env bash
# Times a purchase of a large single-bet result through the plug-in's window,
# against a fresh zer-sandbox: how long the code memo takes to load the result,
# how long the window takes to open, and the time from pressing the 代购 button
# to the result box (packing, request and reply). Prints one line a run.
# Usage: bench/filter_purchase.sh [BUILD_DIR] [BETS] [RUNS]   (build, 500000, 3)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
bets=${2:-500000}
runs=${3:-3}
host="$build/apps/filter-host/filter-host"
sandbox="$build/apps/zer-sandbox/zer-sandbox"
for program in "$host" "$sandbox"; do
  [ -x "$program" ] || { echo "build $program first (bash scripts/build)" >&2; exit 1; }
done
command -v curl >/dev/null || { echo "curl is needed to fund the account" >&2; exit 1; }

source bench/sandbox_lib.sh

python3 - "$work/bets.txt" "$bets" <<'PY'
import random, sys
random.seed(7)
with open(sys.argv[1], "w", newline="") as out:
    for _ in range(int(sys.argv[2])):
        front = sorted(random.sample(range(1, 36), 5))
        back = sorted(random.sample(range(1, 13), 2))
        out.write(",".join("%02d" % n for n in front) + "|" + ",".join("%02d" % n for n in back) + "\r\n")
PY

start_sandbox "$sandbox" --seed demo
# Enough money for every run: each buys bets x 2 yuan.
deposit demo $((bets * 2 * runs))

echo "$(head -1 "$work/sandbox.out"); $bets single bets ($(du -h "$work/bets.txt" | cut -f1)), $runs runs"
for _ in $(seq "$runs"); do
  QT_QPA_PLATFORM=offscreen "$host" --app-dir "$work/app" --measure "$work/bets.txt" 2>/dev/null
done
