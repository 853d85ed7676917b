#!/usr/bin/env bash
# Compiles the Windows platform file with the MinGW-w64 cross compiler, so
# that it keeps compiling while the program is built and run on Linux.
# Syntax and types only: nothing is linked or run. Any warning fails too.
# Then compiles the executable's resources (icon and version record) into a
# throwaway object with the MinGW-w64 resource compiler.
set -euo pipefail
cd "$(dirname "$0")/.."

compiler=x86_64-w64-mingw32-g++
if ! command -v "$compiler" >/dev/null; then
  echo "$compiler is missing; scripts/setup.sh --test installs it" >&2
  exit 1
fi

if ! output=$("$compiler" -std=c++20 -fsyntax-only -Wall -Wextra -Isrc \
                src/platform/platform_windows.cpp 2>&1); then
  printf '%s\n' "$output" >&2
  exit 1
fi
if [ -n "$output" ]; then
  printf '%s\n' "$output" >&2
  exit 1
fi
echo "platform_windows.cpp compiles for Windows"

windres=x86_64-w64-mingw32-windres
if ! command -v "$windres" >/dev/null; then
  echo "$windres is missing; scripts/setup.sh --test installs it" >&2
  exit 1
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
if ! output=$("$windres" -O coff src/platform/velorin.rc "$tmp/velorin.res.o" 2>&1); then
  printf '%s\n' "$output" >&2
  exit 1
fi
if [ -n "$output" ]; then
  printf '%s\n' "$output" >&2
  exit 1
fi
echo "velorin.rc compiles for Windows"
