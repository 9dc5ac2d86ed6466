#!/usr/bin/env bash
# Soak: runs zer-sandbox with mixed faults (every Nth post answered empty, cut
# off, with HTTP 500 or an HTML page, each post a little late) while several
# users loop zerctl reads and money moves and the service clock runs ahead with
# draws. At the end it checks that money is conserved to the fen and that the
# sandbox's resident memory stayed flat (or settled towards a bound, as the
# worker threads' buffers fill), and prints the figures.
# Usage: bench/soak.sh SECONDS [USERS] [BUILD_DIR]   (4 users, build)
# Knobs: SOAK_FAULT_EVERY (7), SOAK_SLOW_MS (15), SOAK_CLOCK_SECONDS (10: how often
# the clock moves), SOAK_CLOCK_STEP (43200 seconds of service time a move),
# SOAK_SAMPLE_SECONDS (RSS sampling; default a 360th of the run, 2 to 5),
# SOAK_RSS_MARGIN (10 percent), SOAK_KEEP=1 keeps the work folder.
# Exit status: 0 passed, 1 money not conserved or memory grew, 2 could not run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-}
users=${2:-4}
build=${3:-build}
[[ "$seconds" =~ ^[0-9]+$ && "$seconds" -ge 10 ]] || {
  echo "usage: bench/soak.sh SECONDS [USERS] [BUILD_DIR]   (SECONDS >= 10)" >&2
  exit 2
}
[[ "$users" =~ ^[0-9]+$ && "$users" -ge 1 ]] || { echo "USERS must be a number >= 1" >&2; exit 2; }
sandbox="$build/apps/zer-sandbox/zer-sandbox"
zerctl="$build/apps/zerctl/zerctl"
for program in "$sandbox" "$zerctl"; do
  [ -x "$program" ] || {
    echo "build $program first (cmake --build $build --target zer-sandbox zerctl)" >&2
    exit 2
  }
done
fault_every=${SOAK_FAULT_EVERY:-7}
slow_ms=${SOAK_SLOW_MS:-15}
clock_seconds=${SOAK_CLOCK_SECONDS:-10}
clock_step=${SOAK_CLOCK_STEP:-43200}
rss_margin=${SOAK_RSS_MARGIN:-10}
sample_seconds=${SOAK_SAMPLE_SECONDS:-$(( seconds / 360 < 2 ? 2 : (seconds / 360 > 5 ? 5 : seconds / 360) ))}
password=soak123
export ZER_PASSWORD=$password

work=$(mktemp -d /tmp/zer-soak-XXXXXX)
app="$work/app"
server=""
helpers=()
cleanup() {
  for pid in "${helpers[@]}"; do kill "$pid" 2>/dev/null || true; done
  if [ -n "$server" ]; then kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; fi
  if [ "${SOAK_KEEP:-0}" = 1 ]; then echo "work folder kept: $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# JSON reading and the figures, in one helper.
helper="$work/soak.py"
cat >"$helper" <<'PY'
import json, random, statistics, sys

def fen(text):
    return round(float(text) * 100)

def stats(path):
    import xml.etree.ElementTree as ET
    root = ET.parse(path).getroot()
    out = {k: int(v) for k, v in root.attrib.items()}
    for f in root.iter("fault"):
        out["fault_" + f.get("kind")] = int(f.get("count"))
    return out

def main():
    cmd, args = sys.argv[1], sys.argv[2:]
    if cmd == "field":  # a top-level field of a JSON object
        print(json.load(sys.stdin)[args[0]])
    elif cmd == "issues":  # the active issue, then the issues before it
        data = json.load(sys.stdin)
        print(data["exp"])
        for exp in data["issues"]:
            if exp < data["exp"]:
                print(exp)
    elif cmd == "pick-open":  # a project on sale with shares left: id, shares to take, money
        rows = [r for r in json.load(sys.stdin) if r["an"] > r["hn"] and r["ishm"] == 1]
        if not rows:
            return
        r = random.choice(rows)
        num = random.randint(1, min(3, r["an"] - r["hn"]))
        print(r["id"], num, "%.2f" % (num * r["pm"]))
    elif cmd == "my-subscription":  # the user's own subscription id in a project's buyers
        for b in json.load(sys.stdin)["buyers"]:
            if b["un"] == args[0]:
                print(b["myid"])
                return
    elif cmd == "purse":  # available and frozen money of a login, in fen
        data = json.load(sys.stdin)
        print(fen(data["Money"]) + fen(data["DMoney"]))
    elif cmd == "stats":  # the stats document as shell assignments
        for k, v in stats(args[1]).items():
            print("%s_%s=%d" % (args[0], k, v))
    elif cmd == "prizes":  # the prize money of the draw answers, in fen
        total = 0
        for line in sys.stdin:
            if not line.strip():
                continue
            data = json.loads(line)
            if "prizes" in data:
                total += fen(data["prizes"])
        print(total)
    elif cmd == "ops":  # operations by kind and outcome
        table = {}
        for line in open(args[0]):
            op, outcome = line.split()
            table.setdefault(op, {}).setdefault(outcome, 0)
            table[op][outcome] += 1
        kinds = ["ok", "refused", "fault", "maybe"]
        print("  %-20s %8s %8s %8s %8s %8s" % ("operation", "total", *kinds))
        for op in sorted(table):
            row = table[op]
            print("  %-20s %8d %8d %8d %8d %8d" %
                  (op, sum(row.values()), *(row.get(k, 0) for k in kinds)))
    elif cmd == "rss":  # start/middle/end and the flatness verdict
        margin = float(args[1]) / 100
        rows = [line.split() for line in open(args[0]) if line.strip()]
        times, samples = [int(r[0]) for r in rows], [int(r[1]) for r in rows]
        # The first minute or tenth, whichever is longer, warms up (worker
        # threads, allocator arenas, caches); quarters of the rest are compared.
        warm = max(len(samples) // 10, sum(1 for t in times if t < times[0] + 60))
        settled = samples[warm:]
        if len(settled) < 8:
            print("rss_verdict=short")
            print("rss_text='%d samples after the warm-up minute: too few to judge'" % len(settled))
            return
        quarter = len(settled) // 4
        q = [statistics.median(settled[i * quarter:(i + 1) * quarter]) for i in range(4)]
        # Flat: the last quarter within the margin of the first. Settling: it is
        # not, but the growth of the last quarter is a third or less of the
        # second's, as when per-thread buffers fill up towards their bound; a
        # leak grows at an even pace.
        if q[3] <= q[0] * (1 + margin):
            verdict = "flat"
        elif q[3] - q[2] <= (q[1] - q[0]) / 3:
            verdict = "settling"
        else:
            verdict = "grew"
        print("rss_start=%d rss_warm=%d rss_mid=%d rss_end=%d rss_max=%d" %
              (samples[0], settled[0], settled[len(settled) // 2], samples[-1], max(samples)))
        print("rss_verdict=%s" % verdict)
        print("rss_text='medians of the quarters after warm-up %s KiB (last vs first %+.1f%%, margin %d%%)'"
              % (" ".join("%d" % m for m in q), 100.0 * (q[3] - q[0]) / q[0], round(margin * 100)))

main()
PY
py() { python3 "$helper" "$@"; }

# Starts the sandbox on a free port and waits for it; extra arguments follow.
start_sandbox() {
  "$sandbox" --db "$work/sandbox.db" --port 0 --app-dir "$app" "$@" >"$work/sandbox.out" 2>&1 &
  server=$!
  for _ in $(seq 600); do
    grep -q listening "$work/sandbox.out" 2>/dev/null && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.1
  done
  grep -q listening "$work/sandbox.out" || { cat "$work/sandbox.out" >&2; exit 2; }
  base=$(grep -o 'http://127.0.0.1:[0-9]*' "$work/sandbox.out" | head -1)
}

stop_sandbox() {
  kill "$server"
  wait "$server" || true
  server=""
}

# zerctl as a user ("" for none); its output in $out, its outcome in $outcome.
run() {
  local user=$1
  shift
  local as=()
  [ -n "$user" ] && as=(--user "$user")
  local rc=0
  out=$("$zerctl" --app-dir "$app" "${as[@]}" "$@" 2>"$errfile") || rc=$?
  if [ "$rc" = 0 ]; then
    outcome=ok
  elif grep -q '确认.*是否已经' "$errfile"; then
    outcome=maybe  # the reply of a money move was lost: it may have happened
  elif grep -q '网络连接有误\|回复\|应答' "$errfile"; then
    outcome=fault
  else
    outcome=refused
  fi
}

# A read-only call that must succeed in the end (faults are retried).
must() {
  for _ in $(seq 50); do
    run "$@"
    [ "$outcome" = ok ] && return 0
  done
  echo "gave up: zerctl $* ($(cat "$errfile"))" >&2
  return 1
}

admin() {  # POST to an admin endpoint; the JSON answer in $out, true on HTTP 200
  local path=$1
  shift
  out=$(curl -s -w '\n%{http_code}' "$@" "$base$path") || out=$'\n000'
  local code=${out##*$'\n'}
  out=${out%$'\n'*}
  out=${out%$'\n'}
  [ "$code" = 200 ]
}

# --- Set-up on a sandbox without faults: demo data and the soak's users with money.
errfile="$work/setup.err"
start_sandbox --seed demo
soak_users=()
for i in $(seq "$users"); do
  name="soak$i"
  must "" register "un=$name" "tn=压力测试$i" que=1 anw=答案 em="$name@example.com"
  admin /sandbox/money -d "user=$name" -d kind=20 -d amount=3000 ||
    { echo "deposit refused: $out" >&2; exit 2; }
  soak_users+=("$name")
done
stop_sandbox

# Every account the check adds up: the demo data's and the soak's.
accounts=(demo alice bob lucky88 大乐透之王 追梦人 zhangwei 金手指 happy2025 "${soak_users[@]}")
purse_total() {  # available + frozen of every account, as the client sees it, in fen
  local total=0 user
  for user in "${accounts[@]}"; do
    local pw=$password
    [[ "$user" == soak* ]] || pw=demo123
    ZER_PASSWORD=$pw must "$user" login || return 1
    total=$(( total + $(py purse <<<"$out") ))
  done
  echo "$total"
}

start_sandbox --fault "every:$fault_every" --fault "slow:$slow_ms"
pid=$server
curl -s "$base/sandbox/stats" >"$work/stats.start"
eval "$(py stats begin "$work/stats.start")"
must "" get-issue-list lotid=28 pid=1
py issues <<<"$out" >"$work/issues"
sed -n 1p "$work/issues" >"$work/exp"
echo "soak: ${seconds}s, $users users, a fault every $fault_every posts, ${slow_ms} ms a post," \
  "clock +${clock_step}s every ${clock_seconds}s; sandbox pid $pid at $base"

deadline=$(( $(date +%s) + seconds ))
: >"$work/ops"
: >"$work/draws"
: >"$work/deposits"
: >"$work/messages"

# --- RSS of the sandbox every few seconds.
(
  while [ "$(date +%s)" -lt "$deadline" ]; do
    rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null) || break
    echo "$(date +%s) $rss" >>"$work/rss"
    sleep "$sample_seconds"
  done
) &
helpers+=($!)

# --- The clock: moves ahead now and then; the issues that closed are drawn.
(
  errfile="$work/clock.err"
  # The issues closed before the soak were drawn by the demo data.
  drawn=" $(tail -n +2 "$work/issues" | tr '\n' ' ') "
  while [ "$(date +%s)" -lt "$deadline" ]; do
    sleep "$clock_seconds"
    if admin /sandbox/clock -d "advance=$clock_step"; then echo "clock ok" >>"$work/ops"; else
      echo "clock refused" >>"$work/ops"; fi
    must "" get-issue-list lotid=28 pid=1 || continue
    py issues <<<"$out" >"$work/issues"
    head -1 "$work/issues" >"$work/exp.new" && mv "$work/exp.new" "$work/exp"
    for exp in $(tail -n +2 "$work/issues"); do
      [[ "$drawn" == *" $exp "* ]] && continue
      drawn+="$exp "
      # Numbers the soak's codes hit now and then, so that prizes are paid
      # (small ones mostly, the first prize at times).
      if (( RANDOM % 8 == 0 )); then numbers="01,02,03,04,05|01,02"
      elif (( RANDOM % 2 )); then numbers="01,02,03,18,30|01,10"; else
        numbers=$(python3 -c 'import random; f=sorted(random.sample(range(1,36),5)); b=sorted(random.sample(range(1,13),2)); print(",".join("%02d"%n for n in f)+"|"+",".join("%02d"%n for n in b))')
      fi
      if admin /sandbox/draw -d lotid=28 -d "exp=$exp" --data-urlencode "numbers=$numbers"; then
        echo "$out" >>"$work/draws"
        echo "draw ok" >>"$work/ops"
      else
        echo "draw refused" >>"$work/ops"
        echo "draw refused $exp: $out" >>"$work/messages"
      fi
    done
  done
) &
helpers+=($!)

# --- The users: reads and money moves in a random mix until the time is up.
worker() {
  local me=$1
  errfile="$work/$me.err"
  local mine="$work/$me.projects" joined="$work/$me.joined"
  : >"$mine"
  : >"$joined"
  local codes=("01,02,03,04,05,06|01,02,03" "03,07,12,18,25,31|04,09,11" "02,08,13,19,24,30|03,05,10")
  local splits=("18 2" "12 3" "9 4")  # shares and yuan a share of a 36-yuan project
  while [ "$(date +%s)" -lt "$deadline" ]; do
    local exp op roll=$(( RANDOM % 100 ))
    exp=$(cat "$work/exp")
    if   (( roll < 8 ));  then op=login;             run "$me" login
    elif (( roll < 16 )); then op=project-list;      run "" get-project-list lotid=28 pid=1 "exp=$exp"
    elif (( roll < 22 )); then op=my-trades;         run "$me" get-my-trades lotid=28 pid=1 isjs=0 day=30
    elif (( roll < 28 )); then op=account-detail;    run "$me" get-account-detail tid=0 st=2020-01-01 et=2099-12-31
    elif (( roll < 32 )); then op=issue-list;        run "" get-issue-list lotid=28 pid=1
    elif (( roll < 36 )); then
      op=project-detail
      local id
      id=$(shuf -n 1 "$mine" 2>/dev/null | cut -d' ' -f1)
      [ -n "$id" ] || continue
      run "$me" get-project-detail lotid=28 pid=1 "id=$id"
    elif (( roll < 54 )); then
      op=create-project
      local an pm code hn
      read -r an pm <<<"${splits[RANDOM % 3]}"
      code=${codes[RANDOM % 3]}
      hn=$(( 1 + RANDOM % an ))
      run "$me" create-project lotid=28 pid=1 "exp=$exp" am=36 "an=$an" "hn=$hn" tl=soak ishm=1 isup=1 "code=$code"
      [ "$outcome" = ok ] && echo "$(py field id <<<"$out") $an $pm" >>"$mine"
    elif (( roll < 70 )); then
      op=join-project
      run "" get-project-list lotid=28 pid=1 "exp=$exp"
      [ "$outcome" = ok ] || { echo "project-list $outcome" >>"$work/ops"; continue; }
      read -r id num rm < <(py pick-open <<<"$out") || continue
      run "$me" join-project lotid=28 pid=1 "id=$id" "num=$num" "rm=$rm"
      [ "$outcome" = ok ] && echo "$id" >>"$joined"
    elif (( roll < 76 )); then
      op=add-guarantee
      read -r id an pm < <(shuf -n 1 "$mine") || continue
      local bn=$(( (an + 4) / 5 ))
      run "$me" add-guarantee lotid=28 pid=1 "id=$id" "bn=$bn" "bm=$(( bn * pm ))"
    elif (( roll < 82 )); then
      op=cancel-project
      read -r id _ < <(shuf -n 1 "$mine") || continue
      run "$me" cancel-project lotid=28 pid=1 "id=$id"
    elif (( roll < 90 )); then
      op=cancel-join
      id=$(shuf -n 1 "$joined") || continue
      [ -n "$id" ] || continue
      run "$me" get-project-detail lotid=28 pid=1 "id=$id"
      [ "$outcome" = ok ] || { echo "project-detail $outcome" >>"$work/ops"; continue; }
      local sub
      sub=$(py my-subscription "$me" <<<"$out")
      [ -n "$sub" ] || continue
      run "$me" cancel-join lotid=28 pid=1 "id=$sub"
    elif (( roll < 96 )); then
      op=deposit
      local amount=$(( 10 + RANDOM % 200 ))
      if admin /sandbox/money -d "user=$me" -d kind=20 -d "amount=$amount"; then
        outcome=ok
        echo "$(( amount * 100 ))" >>"$work/deposits"
      else
        outcome=refused
      fi
    else
      op=fee
      if admin /sandbox/money -d "user=$me" -d kind=281 -d "amount=$(( 1 + RANDOM % 20 ))"; then
        outcome=ok; else outcome=refused; fi
    fi
    echo "$op $outcome" >>"$work/ops"
    [ "$outcome" = ok ] || echo "$op $outcome $(head -c 300 "$errfile" | tr '\n' ' ')" >>"$work/messages"
  done
}
for me in "${soak_users[@]}"; do
  worker "$me" &
  helpers+=($!)
done
for pid_ in "${helpers[@]}"; do wait "$pid_" || true; done
helpers=()

# --- The end: is money conserved, did memory stay flat?
errfile="$work/end.err"
alive=yes
kill -0 "$pid" 2>/dev/null || alive=no
[ "$alive" = yes ] || { echo "the sandbox died during the soak:" >&2; cat "$work/sandbox.out" >&2; exit 1; }
curl -s "$base/sandbox/stats" >"$work/stats.end"
eval "$(py stats end "$work/stats.end")"
purses=$(purse_total) || { echo "could not read every account's purse" >&2; exit 2; }
deposits=$(awk '{s += $1} END {print s + 0}' "$work/deposits")
prizes=$(py prizes <"$work/draws")
eval "$(py rss "$work/rss" "$rss_margin")"

yuan() { awk -v f="$1" 'BEGIN {printf "%.2f", f / 100}'; }
failures=()
check() {  # NAME LEFT RIGHT
  if [ "$2" = "$3" ]; then echo "  ok    $1: $(yuan "$2")"; else
    echo "  FAIL  $1: $(yuan "$2") != $(yuan "$3")"; failures+=("$1"); fi
}

echo
echo "operations (outcome: ok, refused by the service, fault: failed by a fault, maybe: money move whose reply was lost):"
py ops "$work/ops"
echo "most frequent texts of the calls that did not succeed:"
sort "$work/messages" 2>/dev/null | uniq -c | sort -rn | head -12 | cut -c1-160
echo "posts: $(( end_posts - begin_posts ));" \
  "faults served: empty $(( end_fault_empty - begin_fault_empty )), close $(( end_fault_close - begin_fault_close )),"\
  "status500 $(( end_fault_status500 - begin_fault_status500 )), html $(( end_fault_html - begin_fault_html ))"
echo "money in:  deposits $(yuan "$deposits") (service: $(yuan $(( end_paidin - begin_paidin )))), prizes $(yuan "$prizes") (service: $(yuan $(( end_prizes - begin_prizes ))))"
echo "money out: tickets and fees $(yuan $(( end_paidout - begin_paidout )))"
echo "held:      available $(yuan "$begin_available") -> $(yuan "$end_available"), frozen $(yuan "$begin_frozen") -> $(yuan "$end_frozen")"
echo "conservation:"
check "available + frozen + paid out = paid in + prizes" \
  $(( end_available + end_frozen + end_paidout )) $(( end_paidin + end_prizes ))
check "deposits the soak made = paid in during the soak" "$deposits" $(( end_paidin - begin_paidin ))
check "prizes the draws reported = prizes during the soak" "$prizes" $(( end_prizes - begin_prizes ))
check "every account's purse as zerctl sees it = available + frozen" "$purses" $(( end_available + end_frozen ))
if [ "$rss_verdict" = short ]; then
  echo "rss: $rss_text"
else
  echo "rss (KiB): start $rss_start, after warm-up $rss_warm, middle $rss_mid, end $rss_end, max $rss_max"
  echo "rss: $rss_text: $rss_verdict"
  [ "$rss_verdict" != grew ] || failures+=("memory")
fi
if [ "${#failures[@]}" = 0 ]; then
  echo "verdict: PASS"
else
  echo "verdict: FAIL"
  printf '  - %s\n' "${failures[@]}"
  exit 1
fi
