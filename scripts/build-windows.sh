#!/usr/bin/env bash
# Builds velorin.exe for 64-bit Windows with Debian's MinGW-w64 into
# build-windows/, together with its tests (run under Wine by
# scripts/test-windows.sh). Installs what is missing first. The last line
# printed is the path of velorin.exe.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --windows >&2
build=$(bash scripts/build.sh windows | tail -n 1)
echo "$build/velorin.exe"
