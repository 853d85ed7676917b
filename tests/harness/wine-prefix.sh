#!/usr/bin/env bash
# The throw-away Wine prefix that the Windows build's tests share in one run.
#   wine-prefix.sh up ROOT     makes ROOT/prefix anew, with ROOT/home as HOME,
#                              and keeps its wineserver running
#   wine-prefix.sh down ROOT   ends that wineserver and every program in the prefix
# WINEPREFIX and HOME must already name ROOT/prefix and ROOT/home (the tests'
# environment does): Wine links the prefix's Documents and Desktop to HOME
# when it makes the prefix, so neither may ever be the real home.
set -euo pipefail
action=$1 root=$2

if [ "${WINEPREFIX:-}" != "$root/prefix" ] || [ "${HOME:-}" != "$root/home" ]; then
  echo "WINEPREFIX and HOME must be $root/prefix and $root/home" >&2
  exit 2
fi
export WINEDEBUG=-all

case "$action" in
  up)
    [ -d "$root/prefix" ] && wineserver -k 2>/dev/null || true
    rm -rf "$root"
    mkdir -p "$root/home/Documents" "$root/home/Desktop" "$root/prefix"
    began=$SECONDS
    # A persistent server keeps the prefix loaded between the tests' starts.
    # Its services outlive this script: they get a log file, never the
    # caller's output pipe, which would then stay open.
    wineserver -p >"$root/wineserver.log" 2>&1
    wine wineboot --init >"$root/wineboot.log" 2>&1
    echo "Wine prefix made in $((SECONDS - began)) s: $WINEPREFIX"
    ;;
  down)
    wineserver -k 2>/dev/null || true
    ;;
  *)
    echo "usage: $0 up|down ROOT" >&2
    exit 2
    ;;
esac
