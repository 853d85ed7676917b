#!/usr/bin/env bash
# Configures one of the build folders (scripts/configure.sh names them and
# their options) and builds the targets named, or every target.
#   bash scripts/build.sh release|test|asan|tsan|windows [TARGET...]
# The build's output goes to stderr; the last line printed is the build
# folder's path.
set -euo pipefail
cd "$(dirname "$0")/.."
folder=$(bash scripts/configure.sh "${1:?usage: build.sh PURPOSE [TARGET...]}")
shift
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build "$folder" -j"$(nproc)" "${targets[@]}" >&2
echo "$folder"
