#!/usr/bin/env bash
# Makes docs/images/installer.png: the Windows installer's first page, as
# Wine shows it on a screen of its own (Xvfb), in a throw-away prefix. Run
# it again whenever the installer's pages change, and commit the picture.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --windows --test >&2  # makensis, Wine, Xvfb, xdotool
build=$(bash scripts/build.sh windows velorin_setup | tail -n 1)
setup=$(ls "$build"/velorin-*-windows-x64-setup.exe)
root=$(mktemp -d)
# A Windows in Hebrew: a locale of our own (LOCPATH, made by wine-prefix.sh).
export WINEPREFIX=$root/prefix HOME=$root/home WINEDEBUG=-all LC_ALL=he_IL.UTF-8 LOCPATH=$root/locale \
  WINEDLLOVERRIDES="winebrowser.exe,winemenubuilder.exe,mscoree,mshtml=d"
screen=:$((90 + RANDOM % 100))
Xvfb "$screen" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'DISPLAY=$screen wineserver -k 2>/dev/null || true; kill "$xvfb" 2>/dev/null || true; rm -rf "$root"' EXIT
export DISPLAY=$screen
bash tests/harness/wine-prefix.sh up "$root" >&2
wine "$setup" &
window=
for _ in $(seq 300); do
  window=$(xdotool search --onlyvisible --name 'Velorin' 2>/dev/null | head -n 1) && [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "the installer's window did not appear" >&2; exit 1; }
sleep 2  # the page's picture and texts are drawn
eval "$(xdotool getwindowgeometry --shell "$window")"
mkdir -p docs/images
python3 scripts/x-picture.py "$screen" "$X" "$Y" "$WIDTH" "$HEIGHT" docs/images/installer.png
echo docs/images/installer.png
