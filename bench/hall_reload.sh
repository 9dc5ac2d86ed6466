#!/usr/bin/env bash
# Times the hall on an issue of 10,000 projects against a fresh zer-sandbox:
# from pressing 刷新列表 to the first page painted, against curl fetching the
# same GetProjectList reply plus `gzip -dc` of its payload, in one run; also
# a sort by a header and page changes. Prints both times and "ratio: R".
# Usage: bench/hall_reload.sh [BUILD_DIR] [PROJECTS] [RUNS]   (build, 10000, 5)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
projects=${2:-10000}
runs=${3:-5}
timer="$build/bench/hall_reload_timer"
sandbox="$build/apps/zer-sandbox/zer-sandbox"
for program in "$timer" "$sandbox"; do
  [ -x "$program" ] || { echo "build $program first (cmake --build $build --target hall_reload_timer zer-sandbox)" >&2; exit 1; }
done
command -v curl >/dev/null || { echo "curl is needed for the comparison" >&2; exit 1; }

source bench/sandbox_lib.sh

# The sandbox's own large seed when it has one; else the projects are made
# through the service's operations (slower, same data shape).
seed=(--seed demo)
own_seed=0
if [ "$projects" = 10000 ] && "$sandbox" --help 2>&1 | grep -q hall10k; then
  seed=(--seed hall10k)
  own_seed=1
fi
start_sandbox "$sandbox" "${seed[@]}"
url=$base/buyserver/RequestCenter.aspx
export QT_QPA_PLATFORM=offscreen

if [ "$own_seed" = 0 ]; then
  start=$(date +%s)
  "$timer" --app-dir "$work/app" --seed-projects "$projects"
  echo "seeding took $(( $(date +%s) - start )) s"
fi
"$timer" --app-dir "$work/app" --write-request "$work/request.txt" --write-payload "$work/payload.gz"
echo "payload: $(wc -c <"$work/payload.gz") bytes gzip, $(gzip -dc "$work/payload.gz" | wc -c) bytes unpacked"

# Best wall time of RUNS runs of a command, in milliseconds.
best_ms() {
  local best=""
  for _ in $(seq "$runs"); do
    local start end ms
    start=$(date +%s%N)
    "$@" >/dev/null
    end=$(date +%s%N)
    ms=$(( (end - start) / 1000000 ))
    if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
  done
  echo "$best"
}
curl_ms=$(best_ms curl -s -o /dev/null --data-binary "@$work/request.txt" \
  -H "Content-Type: application/x-www-form-urlencoded" "$url")
gzip_ms=$(best_ms gzip -dc "$work/payload.gz")

"$timer" --app-dir "$work/app" --runs "$runs" | tee "$work/hall.txt"
hall_ms=$(sed -n 's/^reload_ms: //p' "$work/hall.txt")
echo "curl of the reply:        ${curl_ms} ms"
echo "gzip -dc of the payload:  ${gzip_ms} ms"
echo "刷新列表 to first page:    ${hall_ms} ms"
python3 -c "print('ratio: %.2f (goal: at most 3)' % ($hall_ms / max($curl_ms + $gzip_ms, 1)))"
