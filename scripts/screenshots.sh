#!/usr/bin/env bash
# Makes the README's pictures in docs/images from the real program in headless
# Chromium: the studio with a built puzzle and with its form changed since the
# build, a printed puzzle page beside its solution, the studio with a class
# set, a printed sheet of picture clues beside its solution, a printed page of
# two puzzles beside one of four, a large-print sheet beside its solution, and a
# labelled version of a set beside its solution, a pupils' sheet with the name line and a short hidden
# message beside its solution; and every board shape at 10, 15 and 22 rows, drawn by
# the test that checks them (tests/e2e/shapes.test.mjs). Run it again whenever the pages change, and commit the
# pictures.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --test  # Chromium, playwright-core, poppler
build=$(bash scripts/build.sh test velorin | tail -n 1)
mkdir -p docs/images
VELORIN_BIN=$build/velorin bash scripts/private-network.sh node scripts/screenshots.mjs
VELORIN_SHAPES_PICTURE=1 VELORIN_BIN=$build/velorin exec bash scripts/private-network.sh \
  node --test tests/e2e/shapes.test.mjs
