#!/usr/bin/env bash
# Installs what is missing, builds, and starts Velorin.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -DVELORIN_TESTS=OFF -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target velorin
exec build/velorin
