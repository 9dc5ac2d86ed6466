#!/usr/bin/env bash
# Starts zer-sandbox with its demo data (account "demo" / "demo123") and filter-host on one
# program folder, ready for the filter result's purchase, joint purchase and upload.
# Without a display it says so and runs the offscreen tour instead, leaving a picture of every
# window in TOUR_DIR (default: ./tour).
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
  grep -q listening "$DIR/sandbox.out" 2>/dev/null && break
  sleep 0.1
done
head -1 "$DIR/sandbox.out"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  TOUR=${TOUR_DIR:-$PWD/tour}
  cat <<TEXT
There is no display here. To use filter-host, run this script on a desktop, or under a
virtual display:  xvfb-run -a bash apps/filter-host/run-with-sandbox.sh $BUILD
Then: 会员登录 with demo / demo123, fill 过滤结果 (play 1 with "\$"-joined compound codes, or
play 3 with a single-bet file from 从文件读取...), and press 代购 / 发起合买 or 上传到已有方案.

Running the offscreen tour instead; its pictures go to $TOUR.
TEXT
  QT_QPA_PLATFORM=offscreen "$BUILD/apps/filter-host/filter-host" --app-dir "$DIR/app" \
    --tour "$TOUR" "$@" 2>&1 | grep -v -e propagateSizeHints -e 'raise()' -e XDG_RUNTIME_DIR
  exit "${PIPESTATUS[0]}"
fi
"$BUILD/apps/filter-host/filter-host" --app-dir "$DIR/app" "$@"
