#!/usr/bin/env bash
# Runs the Windows build's tests (build-windows/, made by
# scripts/build-windows.sh) under Wine, in a network namespace of their own
# (scripts/private-network.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
cd build-windows
exec bash ../scripts/private-network.sh ctest --output-on-failure --timeout 1500
