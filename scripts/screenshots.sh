#!/usr/bin/env bash
# Makes the README's pictures in docs/images from the real program in headless
# Chromium: the studio with a built puzzle, and a printed puzzle page beside its
# solution. Run it again whenever the pages change, and commit the pictures.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --test  # Chromium, playwright-core, poppler
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target velorin
mkdir -p docs/images
# The program always listens on the same port: a network namespace of its own
# keeps it apart from any other Velorin running on this machine.
isolate=(unshare -n)
[ "$(id -u)" -ne 0 ] && isolate=(unshare -rn)
"${isolate[@]}" sh -c 'ip link set lo up && exec node scripts/screenshots.mjs'
