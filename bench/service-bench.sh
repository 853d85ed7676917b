#!/usr/bin/env bash
# Figures of the running service, beside nginx serving the same bytes:
#   start-up time to the first 200 on /, idle resident memory, and requests
#   per second and p99 latency of GET / and POST /api/ping with 1 and 16
#   connections. Loopback only; every process it starts is stopped on exit.
#
# Needs wrk and nginx: run `bash scripts/setup.sh --bench` first, and build
# the program (build/velorin, or name another one in VELORIN_BIN).
#
#   bash bench/service-bench.sh            the full run
#   bash bench/service-bench.sh --quick    3 starts, 1-second loads, no nginx
#                                          (for CI: proves the benchmark runs)
#
# Each load row runs ROUNDS times, the program and nginx one after the other,
# so that both meet the same machine; the table gives the median round. The
# server's CPU time per request (all its threads, or nginx's master and
# workers) is the figure least moved by other work on the machine.
#
# Settings (environment): VELORIN_BIN, STARTS (10), DURATION (5s), ROUNDS (3),
# NGINX_PORT (47821), PORT_WAIT (300 seconds to wait for a busy port).
set -euo pipefail
export LC_ALL=C

quick=0
for arg in "$@"; do
  case "$arg" in
    --quick) quick=1 ;;
    *) echo "service-bench: unknown option $arg" >&2; exit 2 ;;
  esac
done

root=$(cd "$(dirname "$0")/.." && pwd)
bin=${VELORIN_BIN:-$root/build/velorin}
starts=${STARTS:-$([ $quick -eq 1 ] && echo 3 || echo 10)}
duration=${DURATION:-$([ $quick -eq 1 ] && echo 1s || echo 5s)}
rounds=${ROUNDS:-$([ $quick -eq 1 ] && echo 1 || echo 3)}
nginx_port=${NGINX_PORT:-47821}
port_wait=${PORT_WAIT:-300}
port=47820
host=127.0.0.1:$port

die() { echo "service-bench: $*" >&2; exit 1; }

[ -x "$bin" ] || die "no program at $bin: build it first (cmake --build build)"
command -v wrk >/dev/null || die "wrk is missing: run bash scripts/setup.sh --bench"
nginx_bin=$(command -v nginx || true)
[ -n "$nginx_bin" ] || { [ -x /usr/sbin/nginx ] && nginx_bin=/usr/sbin/nginx; }
[ -n "$nginx_bin" ] || [ $quick -eq 1 ] || die "nginx is missing: run bash scripts/setup.sh --bench"
[ "${BASH_VERSINFO[0]}" -ge 5 ] || die "bash 5 is needed (EPOCHREALTIME)"

# ---- clean-up --------------------------------------------------------------

work=$(mktemp -d "${TMPDIR:-/tmp}/velorin-bench.XXXXXX")
# nginx workers may run as another user: their folder is world-readable.
www=$(mktemp -d "${TMPDIR:-/tmp}/velorin-bench-nginx.XXXXXX")
chmod 755 "$www"
velorin_pid='' nginx_pid='' wrk_pid=''

stop() {  # stop PID: TERM, then KILL after 3 s; reaps it
  local pid=$1
  [ -n "$pid" ] || return 0
  kill -TERM "$pid" 2>/dev/null || { wait "$pid" 2>/dev/null || true; return 0; }
  for _ in $(seq 30); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

cleanup() {
  trap - EXIT INT TERM HUP
  stop "$wrk_pid"; stop "$velorin_pid"; stop "$nginx_pid"
  rm -rf "$work" "$www"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

# ---- the throw-away environment --------------------------------------------

mkdir -p "$work"/{home,config,cache,tmp,bin}
# The program opens an app window through `chromium` found on PATH: this one
# does nothing, with shell built-ins only.
printf '#!/bin/sh\nexit 0\n' >"$work/bin/chromium"
chmod 755 "$work/bin/chromium"
sandbox_env=(env -i HOME="$work/home" XDG_CONFIG_HOME="$work/config"
  XDG_CACHE_HOME="$work/cache" TMPDIR="$work/tmp" PATH="$work/bin")

# ---- raw HTTP over bash's /dev/tcp -----------------------------------------

connect() {  # connect PORT: opens fd 3, or fails quietly
  { exec 3<>"/dev/tcp/127.0.0.1/$1"; } 2>/dev/null
}
disconnect() { exec 3>&-; }

port_open() { if connect "$1"; then disconnect; return 0; fi; return 1; }

# request PORT METHOD PATH [HEADER...]: fills status, headers (an array of
# lines) and writes the body to $work/body.
request() {
  local p=$1 method=$2 path=$3 line
  shift 3
  connect "$p" || return 1
  {
    printf '%s %s HTTP/1.1\r\nHost: 127.0.0.1:%s\r\nConnection: close\r\n' "$method" "$path" "$p"
    [ "$method" = POST ] && printf 'Content-Length: 0\r\n'
    for line in "$@"; do printf '%s\r\n' "$line"; done
    printf '\r\n'
  } >&3
  IFS= read -r line <&3 || { disconnect; return 1; }
  status=${line#HTTP/1.1 }; status=${status%% *}
  headers=()
  while IFS= read -r line <&3; do
    line=${line%$'\r'}
    [ -z "$line" ] && break
    headers+=("$line")
  done
  cat <&3 >"$work/body"
  disconnect
}

header() {  # header NAME: the value of NAME in the last reply
  local line
  for line in "${headers[@]}"; do
    if [[ ${line,,} == "${1,,}:"* ]]; then line=${line#*:}; echo "${line# }"; return; fi
  done
}

ping_velorin() {
  request "$port" POST /api/ping "X-Token: $token" && [ "$status" = 200 ] &&
    [ "$(cat "$work/body")" = true ] || die "POST /api/ping failed (status ${status:-none})"
}

# ---- starting the program ----------------------------------------------------

wait_port_free() {
  local waited=0
  while port_open "$port"; do
    [ $waited -eq 0 ] && echo "port $port is taken (another instance); waiting up to ${port_wait}s" >&2
    (( waited < port_wait )) || die "port $port stayed taken for ${port_wait}s"
    sleep 2; waited=$((waited + 2))
  done
}

micros() { local t=$1; echo $(( 10#${t%.*} * 1000000 + 10#${t#*.} )); }

# start_velorin: starts it and waits for the first 200 on /; sets velorin_pid
# and startup_us. Fails when the program ended (another instance took the port).
start_velorin() {
  local t0 t1 line deadline=$((SECONDS + 15))
  t0=$EPOCHREALTIME
  "${sandbox_env[@]}" "$bin" >>"$work/velorin.log" 2>&1 &
  velorin_pid=$!
  while :; do
    if connect "$port"; then
      printf 'GET / HTTP/1.1\r\nHost: %s\r\nConnection: close\r\n\r\n' "$host" >&3 2>/dev/null || true
      line=''
      IFS= read -r line <&3 2>/dev/null || true
      disconnect
      if [[ $line == 'HTTP/1.1 200'* ]]; then t1=$EPOCHREALTIME; break; fi
    fi
    if ! kill -0 "$velorin_pid" 2>/dev/null; then
      wait "$velorin_pid" 2>/dev/null || true; velorin_pid=''; return 1
    fi
    (( SECONDS < deadline )) || die "the program did not answer within 15 s"
  done
  startup_us=$(( $(micros "$t1") - $(micros "$t0") ))
  # A start that found the port taken hands over and ends at once: then the
  # 200 came from another instance.
  sleep 0.3
  if ! kill -0 "$velorin_pid" 2>/dev/null; then
    wait "$velorin_pid" 2>/dev/null || true; velorin_pid=''; return 1
  fi
}

start_velorin_retrying() {
  local tries
  for tries in $(seq 20); do
    wait_port_free
    start_velorin && return 0
    echo "another instance took the port; retrying" >&2
    sleep 2
  done
  die "could not start the program"
}

rss_kib() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }

# ---- wrk ---------------------------------------------------------------------

# CPU time of a process and its child processes (nginx's workers), in ticks
# of 10 ms; threads are counted in their process.
cpu_ticks() {
  local pid total=0
  for pid in "$1" $(ps -o pid= --ppid "$1"); do
    total=$((total + $(awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$pid/stat" 2>/dev/null || echo 0)))
  done
  echo "$total"
}

# load NAME PORT PATH THREADS CONNECTIONS LUA PID: one wrk run against the
# server PID; adds a row: name, r/s, p50 ms, p99 ms, requests, errors,
# server CPU microseconds per request.
rows=()
load() {
  local name=$1 p=$2 path=$3 threads=$4 conns=$5 lua=$6 pid=$7 out="$work/wrk-$1.txt" cpu0 cpu1
  local args=(-t"$threads" -c"$conns" -d"$duration" --latency -s "$lua")
  cpu0=$(cpu_ticks "$pid")
  wrk "${args[@]}" "http://127.0.0.1:$p$path" >"$out" 2>&1 &
  wrk_pid=$!
  wait "$wrk_pid" || { cat "$out" >&2; die "wrk failed ($name)"; }
  wrk_pid=''
  cpu1=$(cpu_ticks "$pid")
  rows+=("$(awk -v name="$name" -v ticks=$((cpu1 - cpu0)) '
    function ms(v) {
      if (v ~ /us$/) return v / 1000; if (v ~ /ms$/) return v + 0
      if (v ~ /m$/) return v * 60000; if (v ~ /s$/) return v * 1000; return v
    }
    /^ +99%/ { p99 = ms($2) }
    /^ +50%/ { p50 = ms($2) }
    /^Requests\/sec:/ { rps = $2 }
    /requests in/ { total = $1 }
    /Non-2xx or 3xx responses:/ { bad += $NF }
    /Socket errors:/ { gsub(/,/, ""); bad += $4 + $6 + $8 + $10 }
    END { printf "%s %.0f %.3f %.3f %d %d %.1f", name, rps, p50, p99, total, bad, ticks * 10000 / (total ? total : 1) }' "$out")")
  echo "  ${rows[-1]}" >&2
}

# ---- the run -----------------------------------------------------------------

echo "machine: $(nproc) cores, $(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo)," \
  "$(awk '/^MemTotal/ { printf "%.1f GiB", $2 / 1048576 }' /proc/meminfo), load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo "program: $bin; wrk $(wrk --version 2>&1 | awk 'NR==1 { print $2 }')$([ $quick -eq 1 ] || echo "; $("$nginx_bin" -v 2>&1)")"

# Start-up: the median of several starts, each stopped by its pid.
samples=()
for i in $(seq "$starts"); do
  start_velorin_retrying
  samples+=("$startup_us")
  stop "$velorin_pid"; velorin_pid=''
done
sorted=($(printf '%s\n' "${samples[@]}" | sort -n))
n=${#sorted[@]}
median_us=$(( n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2 ))
fmt_ms() { awk -v us="$1" 'BEGIN { printf "%.1f", us / 1000 }'; }
echo "start-up to first 200 on / over $n starts: median $(fmt_ms "$median_us") ms" \
  "(min $(fmt_ms "${sorted[0]}"), max $(fmt_ms "${sorted[n - 1]}"))"

# The instance under load, and nginx on another loopback port serving the
# same page bytes.
start_velorin_retrying
sleep 1  # let the window opener run
rss_start=$(rss_kib "$velorin_pid")
request "$port" GET / || die "GET / failed"
[ "$status" = 200 ] || die "GET / answered $status"
page_type=$(header Content-Type)
mkdir -p "$www/html"
cp "$work/body" "$www/html/index.html"
chmod 644 "$www/html/index.html"
page_bytes=$(wc -c <"$www/html/index.html")
token=$(grep -o 'const TOKEN = "[0-9a-f]\{48\}"' "$www/html/index.html" | grep -o '[0-9a-f]\{48\}' || true)
[ -n "$token" ] || die "no token in the page"
ping_velorin
ping_type=$(header Content-Type)

cat >"$work/ping.lua" <<EOF
wrk.method = "POST"
wrk.body = ""
wrk.headers["X-Token"] = "$token"
EOF
printf 'wrk.method = "GET"\n' >"$work/get.lua"

if [ $quick -eq 0 ]; then
  port_open "$nginx_port" && die "port $nginx_port is taken: set NGINX_PORT"
  mkdir -p "$www/temp"
  cat >"$www/nginx.conf" <<EOF
daemon off;
worker_processes auto;
pid $www/nginx.pid;
error_log $www/error.log warn;
events { worker_connections 1024; }
http {
  access_log off;
  client_body_temp_path $www/temp/body;
  proxy_temp_path $www/temp/proxy;
  fastcgi_temp_path $www/temp/fastcgi;
  uwsgi_temp_path $www/temp/uwsgi;
  scgi_temp_path $www/temp/scgi;
  server_tokens off;
  etag off;
  server {
    listen 127.0.0.1:$nginx_port;
    root $www/html;
    location = / {
      default_type "$page_type";
      add_header Cache-Control no-store;
      add_header X-Frame-Options DENY;
      try_files /index.html =500;
    }
    location = /api/ping {
      default_type "$ping_type";
      return 200 "true\n";
    }
  }
}
EOF
  "$nginx_bin" -p "$www" -c "$www/nginx.conf" -e "$www/error.log" >>"$work/nginx.log" 2>&1 &
  nginx_pid=$!
  for _ in $(seq 50); do port_open "$nginx_port" && break; sleep 0.1; done
  port_open "$nginx_port" || { cat "$www/error.log" "$work/nginx.log" >&2; die "nginx did not start"; }
  request "$nginx_port" GET / && [ "$status" = 200 ] && cmp -s "$work/body" "$www/html/index.html" ||
    die "nginx does not serve the same page"
fi

# Row by row, round by round: the program, then nginx. The program ends after
# 45 s without a guarded call: ping before each of its runs.
for load_case in "get / 1 1" "get / 2 16" "ping /api/ping 1 1" "ping /api/ping 2 16"; do
  read -r what path threads conns <<<"$load_case"
  for round in $(seq "$rounds"); do
    ping_velorin
    load "velorin-$what-c$conns-$round" "$port" "$path" "$threads" "$conns" "$work/$what.lua" "$velorin_pid"
    if [ -n "$nginx_pid" ]; then
      load "nginx-$what-c$conns-$round" "$nginx_port" "$path" "$threads" "$conns" "$work/$what.lua" "$nginx_pid"
    fi
  done
done
ping_velorin
sleep 1
rss_after=$(rss_kib "$velorin_pid")
threads_after=$(awk '/^Threads:/ { print $2 }' "/proc/$velorin_pid/status")
stop "$velorin_pid"; velorin_pid=''
stop "$nginx_pid"; nginx_pid=''

# ---- the table -----------------------------------------------------------------

# median NAME FIELD: the median over the rounds of one field of NAME's rows
# (fields: 2 r/s, 3 p50, 4 p99, 5 requests, 6 errors, 7 CPU us per request).
median() {
  local row
  for row in "${rows[@]}"; do
    if [[ $row == "$1-"* ]]; then echo "$row"; fi
  done | awk -v f="$2" '{ print $f }' | sort -g |
    awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)]; else print "-" }'
}
errors() {  # errors NAME: the sum over the rounds
  local row
  for row in "${rows[@]}"; do
    if [[ $row == "$1-"* ]]; then echo "$row"; fi
  done | awk '{ s += $6 } END { print NR ? s : "-" }'
}
ratio() { if [ "$2" != - ]; then awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; else echo -; fi; }

echo
echo "resident memory (VmRSS): $((rss_start)) KiB after start, $((rss_after)) KiB after the load" \
  "($((4 * rounds)) wrk runs of $duration; $threads_after threads)"
echo "page: $page_bytes bytes; wrk $duration per run, $rounds round(s) per row, medians;" \
  "load average now $(cut -d' ' -f1-3 /proc/loadavg)"
echo
# bench/report.mjs reads the rows by their first two columns.
printf '%-16s %-12s | %9s %8s %8s %6s %7s | %9s %8s %8s %6s %7s | %6s %6s\n' request connections \
  "velorin/s" "p50 ms" "p99 ms" errors "cpu us" "nginx/s" "p50 ms" "p99 ms" errors "cpu us" "r/s x" "cpu x"
for what in get ping; do
  for c in 1 16; do
    v=velorin-$what-c$c g=nginx-$what-c$c
    label=$([ $what = get ] && echo "GET /" || echo "POST /api/ping")
    vr=$(median "$v" 2) gr=$(median "$g" 2) vc=$(median "$v" 7) gc=$(median "$g" 7)
    printf '%-16s %-12s | %9s %8s %8s %6s %7s | %9s %8s %8s %6s %7s | %6s %6s\n' "$label" \
      "$c ($([ "$c" = 1 ] && echo -t1 || echo -t2))" \
      "$vr" "$(median "$v" 3)" "$(median "$v" 4)" "$(errors "$v")" "$vc" \
      "$gr" "$(median "$g" 3)" "$(median "$g" 4)" "$(errors "$g")" "$gc" \
      "$(ratio "$vr" "$gr")" "$(ratio "$vc" "$gc")"
  done
done
echo "(r/s x: the program's requests per second over nginx's; cpu x: its CPU time per request over nginx's)"
