# Sourced by the bench scripts that run against a fresh zer-sandbox.
# Sets $work (a temporary folder, removed on exit) and, after
# `start_sandbox PROGRAM [ARGS...]`, $server (its pid, stopped on exit) and
# $base (http://127.0.0.1:PORT). The app folder is "$work/app".
work=$(mktemp -d)
server=""
cleanup_sandbox() {
  if [ -n "$server" ]; then kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup_sandbox EXIT

start_sandbox() {
  local program=$1
  shift
  "$program" --db "$work/sandbox.db" --port 0 --app-dir "$work/app" "$@" >"$work/sandbox.out" 2>&1 &
  server=$!
  for _ in $(seq 600); do
    grep -q listening "$work/sandbox.out" 2>/dev/null && break
    sleep 0.1
  done
  grep -q listening "$work/sandbox.out" || { cat "$work/sandbox.out" >&2; exit 1; }
  base=$(sed -n 's/^listening on //p' "$work/sandbox.out")
}

# Pays AMOUNT yuan into USER's account through the service's own operation.
deposit() {
  curl -sf --data-urlencode "user=$1" --data "kind=20&amount=$2" --data-urlencode "note=bench" \
    "$base/sandbox/money" >/dev/null || { echo "the deposit for $1 was refused" >&2; exit 1; }
}
