#!/usr/bin/env bash
# Makes the installable packages in dist/:
#   scripts/package.sh          the Debian package velorin_<version>_amd64.deb, by CPack
#                               from the Linux build in build/
#   scripts/package.sh --zip    also the Windows zip velorin-<version>-windows-x64.zip:
#                               velorin.exe from the Windows build and the read-me
# VELORIN_WINDOWS_EXE names another velorin.exe for the zip.
set -euo pipefail
cd "$(dirname "$0")/.."

want_zip=0
for arg in "$@"; do
  case "$arg" in
    --zip) want_zip=1 ;;
    *) echo "unknown option: $arg" >&2; exit 2 ;;
  esac
done

bash scripts/setup.sh
# An existing build keeps its own options; a new one leaves the tests out.
options=(-DCMAKE_BUILD_TYPE=Release)
[ -f build/CMakeCache.txt ] || options+=(-DVELORIN_TESTS=OFF)
cmake -S . -B build "${options[@]}" >/dev/null
cmake --build build -j"$(nproc)" --target velorin velorin_package_files
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/CMakeCache.txt)
mkdir -p dist

(cd build && cpack -G DEB >/dev/null)
rm -rf dist/_CPack_Packages
echo "dist/velorin_${version}_$(dpkg --print-architecture).deb"

if [ $want_zip -eq 1 ]; then
  exe=${VELORIN_WINDOWS_EXE:-build-windows/velorin.exe}
  if [ ! -f "$exe" ]; then
    echo "$exe is missing: scripts/build-windows.sh builds it" >&2
    exit 1
  fi
  zip=$PWD/dist/velorin-${version}-windows-x64.zip
  stage=$(mktemp -d)
  trap 'rm -rf "$stage"' EXIT
  cp "$exe" "$stage/velorin.exe"
  # UTF-8 with a byte-order mark, so every Notepad shows the Hebrew.
  { printf '\xef\xbb\xbf'; cat build/packaging/windows/README.txt; } > "$stage/README.txt"
  rm -f "$zip"
  (cd "$stage" && cmake -E tar cf "$zip" --format=zip velorin.exe README.txt)
  echo "dist/${zip##*/}"
fi
