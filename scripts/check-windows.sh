#!/usr/bin/env bash
# Compiles the Windows platform file with the MinGW-w64 cross compiler, so
# that it keeps compiling while the program is built and run on Linux.
# Syntax and types only: nothing is linked or run. Any warning fails too.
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
