#!/usr/bin/env bash
# Starts zer-sandbox (demo account "demo" / "demo123") and filter-host on one program folder.
#   bash apps/filter-host/run-with-sandbox.sh [BUILD_DIR] [filter-host options...]
set -euo pipefail
BUILD=${1:-build}
shift || true
DIR=$(mktemp -d /tmp/zer-desktop-XXXXXX)
"$BUILD/apps/zer-sandbox/zer-sandbox" --db "$DIR/sandbox.db" --port 0 --app-dir "$DIR/app" \
  --seed demo >"$DIR/sandbox.out" 2>&1 &
SANDBOX=$!
trap 'kill $SANDBOX 2>/dev/null; wait $SANDBOX 2>/dev/null || true; rm -rf "$DIR"' EXIT
for _ in $(seq 100); do
  [ -s "$DIR/sandbox.out" ] && break
  sleep 0.1
done
head -1 "$DIR/sandbox.out"
"$BUILD/apps/filter-host/filter-host" --app-dir "$DIR/app" "$@"
