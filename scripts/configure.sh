#!/usr/bin/env bash
# Configures one of the build folders, each of one purpose with options of its
# own, so that no script changes another's cached options:
#   release   build-release/  the program alone (scripts/run.sh, scripts/package.sh)
#   test      build/          with the tests and the benchmarks (scripts/test.sh,
#                             bench/run.sh, scripts/screenshots.sh)
#   asan      build-asan/     clang, AddressSanitizer and UndefinedBehaviorSanitizer,
#                             with the tests and the fuzz targets (scripts/sanitize.sh,
#                             bench/fuzz.sh)
#   tsan      build-tsan/     clang, ThreadSanitizer, with the tests
#   windows   build-windows/  velorin.exe with MinGW-w64, with its tests
#                             (scripts/build-windows.sh)
#   bash scripts/configure.sh PURPOSE
# Installs nothing (scripts/setup.sh does). Prints the build folder's path.
set -euo pipefail
cd "$(dirname "$0")/.."

purpose=${1:?usage: configure.sh release|test|asan|tsan|windows}
case "$purpose" in
  release) folder=build-release options=(-DCMAKE_BUILD_TYPE=Release -DVELORIN_TESTS=OFF -DVELORIN_BENCH=OFF) ;;
  test) folder=build options=(-DCMAKE_BUILD_TYPE=Release -DVELORIN_TESTS=ON -DVELORIN_BENCH=ON) ;;
  asan | tsan)
    folder=build-$purpose
    sanitizer=$([ "$purpose" = asan ] && echo address || echo thread)
    options=(-DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELORIN_TESTS=ON
      -DVELORIN_SANITIZE="$sanitizer") ;;
  windows) folder=build-windows options=(-DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
    -DCMAKE_BUILD_TYPE=Release -DVELORIN_TESTS=ON) ;;
  *) echo "unknown build: $purpose" >&2; exit 2 ;;
esac
cmake -S . -B "$folder" "${options[@]}" >/dev/null
echo "$PWD/$folder"
