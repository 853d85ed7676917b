#!/usr/bin/env bash
# Installs what is missing, builds everything, and runs every test: the
# Linux build's, then the Windows build's under Wine. Every stage that starts
# the program runs in a network namespace of its own (scripts/private-network.sh),
# so that nothing reaches past this machine and port 47820 is the stage's own.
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
  local build
  build=$(bash scripts/build.sh test | tail -n 1)
  (cd "$build" && bash ../scripts/private-network.sh ctest --output-on-failure --timeout 1500 -j2)
}
stage Linux linux

# The Windows stage: velorin.exe from MinGW-w64, its unit and service tests
# under Wine.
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
