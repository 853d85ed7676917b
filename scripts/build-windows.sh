#!/usr/bin/env bash
# Builds velorin.exe for 64-bit Windows with Debian's MinGW-w64 into
# build-windows/, together with its tests (run under Wine by
# scripts/test.sh). Installs what is missing first. The last line printed
# is the path of velorin.exe.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --windows >&2
cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
      -DCMAKE_BUILD_TYPE=Release -DVELORIN_TESTS=ON >/dev/null
cmake --build build-windows -j"$(nproc)" >&2
echo "$PWD/build-windows/velorin.exe"
