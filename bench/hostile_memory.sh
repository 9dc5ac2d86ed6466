#!/usr/bin/env bash
# Peak resident memory of `zerctl get-project-list` against a local service whose
# reply carries a given row payload, next to the payload's unpacked size.
# Payloads: row bombs (empty rows with a one-digit id) of about 77 KB and 308 KB
# packed, 16 Mi empty rows packed as tightly as gzip can, 100,000 real rows, and
# 400,000 rows of 13 one-character attributes (the most records a text may bring).
# Usage: bench/hostile_memory.sh [ZERCTL [PAYLOAD...]]
#   (default: build/apps/zerctl/zerctl and every payload)
set -euo pipefail
cd "$(dirname "$0")/.."
zerctl=$(realpath "${1:-build/apps/zerctl/zerctl}")
[ -x "$zerctl" ] || { echo "build zerctl first (bash scripts/build)" >&2; exit 1; }

work=$(mktemp -d)
server=""
trap '[ -n "$server" ] && kill "$server"; rm -rf "$work"' EXIT

python3 - "$work" <<'PY'
import base64, gzip, random, sys
work = sys.argv[1]
random.seed(7)

def bomb(count):
    return "".join('<r id="%d"/>' % random.randrange(10) for _ in range(count))

def real(count):
    names = ["张三", "李四", "王五", "lucky"]
    rows = []
    for i in range(count):
        an = random.randrange(1, 500)
        rows.append(
            '<row id="%d" lotid="28" pid="%d" exp="2026%03d" proid="DLT2026%07d" fname="%s%d" '
            'ftime="2026-05-%02d 12:%02d:00" isbd="0" au="1" ag="2" cu="3" am="%d" an="%d" '
            'pm="2" bs="1" hn="%d" fn="%d" click="%d" ismy="0" isrt="0" '
            'code="01,02,03,04,05|06,07" isup="1" order="%d" thew="0" aud="1" agd="2" rq="%d" '
            'isshow="1" gname="" ishm="1"/>\r\n'
            % (1000000 + i, random.randrange(1, 4), random.randrange(150), i,
               random.choice(names), random.randrange(10000), random.randrange(1, 29),
               random.randrange(60), 2 * an, an, random.randrange(an), random.randrange(an),
               random.randrange(100000), random.randrange(1000), random.randrange(101)))
    return "".join(rows)

cases = {
    "bomb-77k": bomb(103000),
    "bomb-308k": bomb(410000),
    "empty-rows-16Mi": "<r/>" * (16 << 20),
    "real-100k": real(100000),
    # The densest rows both bounds still let through: the worst accepted case.
    "dense-13-attrs": ("<r" + "".join(' %s="1"' % c for c in "abcdefghijklm") + "/>") * 400000,
}
for name, rows in cases.items():
    text = ("<rows>" + rows + "</rows>").encode("gbk")
    packed = gzip.compress(text, 6)
    b64 = base64.encodebytes(packed).decode().replace("\n", "\r\n")
    reply = '<?xml version="1.0" encoding="utf-8"?><xml tp="107"><state>1</state><dt>%s</dt></xml>' % b64
    open("%s/%s.xml" % (work, name), "w").write(reply)
    open("%s/%s.size" % (work, name), "w").write("%d %d\n" % (len(packed), len(text)))
PY

# One reply file for every POST: the one named in $work/current.
python3 - "$work" >"$work/port" <<'PY' &
import http.server, sys
work = sys.argv[1]
class Handler(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        self.rfile.read(int(self.headers.get("Content-Length", 0)))
        body = open(work + "/" + open(work + "/current").read() + ".xml", "rb").read()
        self.send_response(200)
        self.send_header("Content-Type", "text/xml; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
    def log_message(self, *args):
        pass
server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
print(server.server_address[1], flush=True)
server.serve_forever()
PY
server=$!
while [ ! -s "$work/port" ]; do sleep 0.1; done
host="http://127.0.0.1:$(cat "$work/port")"

mkdir -p "$work/app/System/Data/LottClient"
cat >"$work/app/System/Data/LottClient/Service.ini" <<EOF
[Service]
RequestUrl=$host/buyserver/RequestCenter.aspx
MainHost=$host
ClientHost=$host
RequestSalt=AbCdEfGhIjKlMnOp，。！？
WebSalt=webSalt0123456789
ConnectTimeout=5
Timeout=60
RequestBudget=120
[Keys]
Agent=11111111-2222-3333-4444-555555555555
Version=66666666-7777-8888-9999-AAAAAAAAAAAA
SysSet=BBBBBBBB-CCCC-DDDD-EEEE-FFFFFFFFFFFF
UserInfo=00000000-1111-2222-3333-444444444444
EOF

printf '%-16s %10s %12s %10s %8s %6s %12s\n' payload packed unpacked "peak KB" "÷text" exit "stdout"
payloads=("${@:2}")
[ ${#payloads[@]} -gt 0 ] || payloads=(bomb-77k bomb-308k empty-rows-16Mi real-100k dense-13-attrs)
for name in "${payloads[@]}"; do
  echo -n "$name" >"$work/current"
  read -r packed unpacked <"$work/$name.size"
  set +e
  env -u http_proxy -u HTTP_PROXY /usr/bin/time -f %M -o "$work/peak" \
    "$zerctl" --app-dir "$work/app" get-project-list lotid=28 pid=3 exp=2026140 \
    >"$work/out" 2>"$work/err"
  rc=$?
  set -e
  peak=$(tail -1 "$work/peak")
  ratio=$(python3 -c "print('%.1f' % ($peak * 1024 / $unpacked))")
  printf '%-16s %10d %12d %10d %8s %6d %12d\n' "$name" "$packed" "$unpacked" "$peak" "$ratio" \
    "$rc" "$(wc -c <"$work/out")"
done
