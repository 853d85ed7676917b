#!/usr/bin/env bash
# Installs what is missing, builds everything, and runs every test: the
# Linux build's, then the Windows build's under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."

# stage NAME COMMAND...: runs one stage and says how long it took.
stage() {
  local name=$1 began=$SECONDS
  shift
  "$@"
  echo "== $name stage: $((SECONDS - began)) s"
}

bash scripts/setup.sh --bench  # the test packages, and wrk and nginx for the benchmarks' quick run
linux() {
  cmake -S . -B build -DVELORIN_TESTS=ON -DVELORIN_BENCH=ON -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build -j"$(nproc)"
  (cd build && ctest --output-on-failure --timeout 1500 -j2)
}
stage Linux linux

# The Windows stage: velorin.exe from MinGW-w64, its unit and service tests
# under Wine, in a network namespace of their own (loopback only), so that
# nothing there reaches past this machine and its port 47820 is its own.
windows() {
  bash scripts/build-windows.sh >/dev/null
  bash scripts/test-windows.sh
}
stage Windows windows

# The unit and service tests again, against sanitizer builds, and a short
# run of every fuzz target.
stage sanitizer bash scripts/sanitize.sh

# The packages: the Debian package built, checked, installed on this machine,
# run and removed again; the Windows zip from the Windows build above.
stage "Debian package" bash tests/package/deb.sh
stage "Windows zip" bash tests/package/zip.sh
