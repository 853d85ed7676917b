#!/usr/bin/env bash
# Runs the Windows build's tests (build-windows/, made by
# scripts/build-windows.sh) under Wine, in a network namespace of their own
# that has only the loopback interface, where unshare can make one.
set -euo pipefail
cd "$(dirname "$0")/../build-windows"
if unshare -n true 2>/dev/null; then
  exec unshare -n sh -c 'ip link set lo up && ctest --output-on-failure --timeout 1500'
fi
echo "no network namespace to be had (unshare -n needs root): testing on the host's loopback" >&2
exec ctest --output-on-failure --timeout 1500
