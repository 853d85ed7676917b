#!/usr/bin/env bash
# Installs what Velorin needs on a Debian machine; safe to run again.
#   scripts/setup.sh          build tools, libraries, the browser and Hebrew fonts, and
#                             cpp-httplib's header from Debian's source package (deps/)
#   scripts/setup.sh --windows  also what builds velorin.exe and runs its tests: MinGW-w64
#                             (posix threads), its zlib, GoogleTest's source, Wine
#   scripts/setup.sh --test   also what the tests need (LibreOffice, poppler, playwright-core,
#                             Xvfb and openbox for the headed app window, clang with its
#                             sanitizers and libFuzzer, lintian and the validators that
#                             check the Debian package), the Windows build's tools included
#   scripts/setup.sh --bench  also what the benchmarks compare against (wrk, nginx)
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  g++ cmake make pkg-config
  dpkg-dev rapidjson-dev zlib1g-dev
  chromium culmus fonts-dejavu-core fonts-noto-core fonts-noto-color-emoji xdg-utils
)
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev
  libreoffice-writer-nogui poppler-utils python3)
# A desktop for the headed app-window test: X server, window manager, window tools.
test_packages+=(xvfb openbox xdotool wmctrl x11-utils)
# The Debian package's checks; iproute2: ip for the private network of its
# run, and ss, which tells the app-window test when a request reaches the program.
test_packages+=(lintian desktop-file-utils appstream iproute2)
# Sanitizer builds and fuzz targets (scripts/sanitize.sh, bench/fuzz.sh); strace
# for the test that the settings file is flushed before its rename.
test_packages+=(clang libclang-rt-14-dev libexpat1-dev strace)
windows_packages=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 libz-mingw-w64-dev
  googletest wine wine64 iproute2)
bench_packages=(wrk nginx-light hyperfine)

want_test=0 want_bench=0 want_windows=0
for arg in "$@"; do
  case "$arg" in
    --windows) want_windows=1 ;;
    --test) want_test=1 want_windows=1 ;;
    --bench) want_test=1 want_windows=1 want_bench=1 ;;
    *) echo "unknown option: $arg" >&2; exit 2 ;;
  esac
done
[ $want_test -eq 1 ] && packages+=("${test_packages[@]}")
[ $want_windows -eq 1 ] && packages+=("${windows_packages[@]}")
[ $want_bench -eq 1 ] && packages+=("${bench_packages[@]}")

# Node may come from elsewhere than Debian; bring Debian's only when there is none.
if [ $want_test -eq 1 ] && ! command -v npm >/dev/null; then
  packages+=(nodejs npm)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  # Another install may be running (a second checkout's set-up): wait for it.
  "${sudo_cmd[@]}" apt-get update -q -o DPkg::Lock::Timeout=900
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends -o DPkg::Lock::Timeout=900 "${missing[@]}"
fi

bash scripts/fetch-httplib.sh

if [ $want_test -eq 1 ] && [ ! -d node_modules/playwright-core ]; then
  npm install --no-audit --no-fund --no-package-lock
fi
