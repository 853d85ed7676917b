#!/usr/bin/env bash
# Installs what is missing, builds, and starts Velorin.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build=$(bash scripts/build.sh release velorin | tail -n 1)
exec "$build/velorin"
