#!/usr/bin/env bash
# Installs what is missing, builds everything, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --bench  # the test packages, and wrk and nginx for the benchmarks' quick run
cmake -S . -B build -DVELORIN_TESTS=ON -DVELORIN_BENCH=ON -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)"
cd build
ctest --output-on-failure --timeout 1500 -j2
