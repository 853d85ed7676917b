#!/usr/bin/env bash
# Installs what Velorin needs on a Debian machine; safe to run again. The one
# place that lists packages and the one that asks for root (sudo when not root).
#   scripts/setup.sh          build tools (esbuild bundles the pages' scripts), libraries, the
#                             browser and Hebrew fonts, and cpp-httplib's header from Debian's
#                             source package (deps/)
#   scripts/setup.sh --windows  also what builds velorin.exe and runs its tests: MinGW-w64
#                             (posix threads), its zlib, GoogleTest's source, Wine
#   scripts/setup.sh --test   also what the tests need (LibreOffice, poppler, playwright-core,
#                             Xvfb and openbox for the headed app window, clang with its
#                             sanitizers and libFuzzer, lintian and the validators that
#                             check the Debian package), the Windows build's tools included
#   scripts/setup.sh --bench  also what the benchmarks compare against (wrk, nginx)
#   scripts/setup.sh --images only the tools that render the emblem, icons and logo
#                             (scripts/render-images.sh)
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  g++ cmake make pkg-config
  dpkg-dev rapidjson-dev zlib1g-dev
  chromium culmus fonts-dejavu-core fonts-noto-core fonts-noto-color-emoji xdg-utils
  # LibreOffice's outline face for the Word document's picture clues.
  fonts-symbola
  # The build measures the Word document's fonts: Arial's metrics in Nimbus Sans.
  python3 fonts-urw-base35
  # Bundles each page's script modules into the script the page holds.
  esbuild
)
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev
  libreoffice-writer-nogui poppler-utils python3)
# A desktop for the headed app-window test: X server, window manager, window tools.
test_packages+=(xvfb openbox xdotool wmctrl x11-utils)
# The Debian package's checks; iproute2: ip for the private network of the
# runs (scripts/private-network.sh), and ss, which tells the app-window test
# when a request reaches the program.
test_packages+=(lintian desktop-file-utils appstream iproute2)
# Sanitizer builds and fuzz targets (scripts/sanitize.sh, bench/fuzz.sh); strace
# for the test that the settings file is flushed before its rename.
test_packages+=(clang libclang-rt-14-dev libexpat1-dev strace)
# A second browser for the saved solving page, driven headless by puppeteer-core.
test_packages+=(firefox-esr)
windows_packages=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 libz-mingw-w64-dev
  googletest wine wine64 iproute2)
bench_packages=(wrk nginx-light hyperfine)
image_packages=(librsvg2-bin webp pngquant pngcrush)

want_base=1 want_test=0 want_bench=0 want_windows=0 want_images=0
for arg in "$@"; do
  case "$arg" in
    --windows) want_windows=1 ;;
    --test) want_test=1 want_windows=1 ;;
    --bench) want_test=1 want_windows=1 want_bench=1 ;;
    --images) want_images=1 want_base=0 ;;
    *) echo "unknown option: $arg" >&2; exit 2 ;;
  esac
done
[ $want_base -eq 1 ] || packages=()
[ $want_test -eq 1 ] && packages+=("${test_packages[@]}")
[ $want_windows -eq 1 ] && packages+=("${windows_packages[@]}")
[ $want_bench -eq 1 ] && packages+=("${bench_packages[@]}")
[ $want_images -eq 1 ] && packages+=("${image_packages[@]}")

# Node may come from elsewhere than Debian; bring Debian's only when there is none.
if [ $want_test -eq 1 ] && ! command -v npm >/dev/null; then
  packages+=(nodejs npm)
fi

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}
export DEBIAN_FRONTEND=noninteractive
# Another install may be running (a second checkout's set-up): wait for it.
apt_get() { as_root apt-get -q -o DPkg::Lock::Timeout=900 "$@"; }

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  apt_get update
  apt_get install -y --no-install-recommends "${missing[@]}"
fi
[ $want_base -eq 1 ] || exit 0

# cpp-httplib's header comes from Debian's source package of the version
# Debian ships, so its security patches stay applied.
httplib_version() { apt-cache policy libcpp-httplib-dev | awk '/Candidate:/ { print $2 }'; }
version=$(httplib_version)
if [ -z "$version" ] || [ "$version" = "(none)" ]; then
  apt_get update
  version=$(httplib_version)
fi
if [ ! -f deps/cpp-httplib/httplib.h ] || [ "$(cat deps/cpp-httplib/VERSION 2>/dev/null)" != "$version" ]; then
  # Source packages come from the same archive as the binary ones: where the
  # machine lists no deb-src entries, add them for the Debian release's own suites.
  if ! apt-get source --print-uris -q "cpp-httplib=$version" >/dev/null 2>&1; then
    entries=$(mktemp -d)
    bash scripts/deb-src-entries.sh "$entries"
    for file in "$entries"/*; do
      [ -e "$file" ] && as_root cp "$file" /etc/apt/sources.list.d/
    done
    rm -rf "$entries"
    apt_get update
  fi
  bash scripts/fetch-httplib.sh "$version"
fi

# Every package that package.json lists, installed when any is missing.
missing_npm() {
  node -e 'const fs = require("fs");
    const names = Object.keys(require("./package.json").devDependencies);
    process.exit(names.every((n) => fs.existsSync("node_modules/" + n)) ? 1 : 0);'
}
if [ $want_test -eq 1 ] && missing_npm; then
  npm install --no-audit --no-fund --no-package-lock
fi
