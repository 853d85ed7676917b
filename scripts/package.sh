#!/usr/bin/env bash
# Makes the installable packages in dist/:
#   velorin_<version>_amd64.deb           the Debian package, by CPack from the Linux
#                                         build in build-release/ (scripts/build.sh release)
#   velorin-<version>-windows-x64.zip     velorin.exe from the Windows build
#                                         (scripts/build-windows.sh) and the read-me
#   velorin-<version>-windows-x64-setup.exe   the per-user installer of the same
#                                         velorin.exe and read-me (NSIS)
# Usage: scripts/package.sh [--deb | --zip]   (both when neither is given; --zip
# makes both Windows files)
# VELORIN_WINDOWS_EXE names another velorin.exe for the zip and the installer.
set -euo pipefail
cd "$(dirname "$0")/.."

want_deb=1 want_zip=1
for arg in "$@"; do
  case "$arg" in
    --deb) want_zip=0 ;;
    --zip) want_deb=0 ;;
    *) echo "unknown option: $arg" >&2; exit 2 ;;
  esac
done

bash scripts/setup.sh
# The Linux build holds the version and the files made from it.
build=$(bash scripts/configure.sh release)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
mkdir -p dist

if [ $want_deb -eq 1 ]; then
  cmake --build "$build" -j"$(nproc)" --target velorin velorin_package_files
  (cd "$build" && cpack -G DEB >/dev/null)
  rm -rf dist/_CPack_Packages
  echo "dist/velorin_${version}_$(dpkg --print-architecture).deb"
fi

if [ $want_zip -eq 1 ]; then
  if [ -n "${VELORIN_WINDOWS_EXE:-}" ]; then
    exe=$VELORIN_WINDOWS_EXE
  else
    exe=$(bash scripts/build-windows.sh | tail -n 1)  # it prints the path last
  fi
  [ -f "$exe" ] || { echo "no $exe" >&2; exit 1; }
  zip=$PWD/dist/velorin-${version}-windows-x64.zip
  stage=$(mktemp -d)
  trap 'rm -rf "$stage"' EXIT
  cp "$exe" "$stage/velorin.exe"
  # UTF-8 with a byte-order mark, so every Notepad shows the Hebrew.
  { printf '\xef\xbb\xbf'; cat "$build/packaging/windows/README.txt"; } > "$stage/README.txt"
  rm -f "$zip"
  (cd "$stage" && cmake -E tar cf "$zip" --format=zip velorin.exe README.txt)
  echo "dist/${zip##*/}"
  setup=dist/velorin-${version}-windows-x64-setup.exe
  bash packaging/windows/make-setup.sh "$version" "$exe" "$build/packaging/windows/README.txt" "$setup"
  echo "$setup"
fi
