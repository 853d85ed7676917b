#!/usr/bin/env bash
# The Debian package as a user gets it: scripts/package.sh --deb builds it; lintian,
# desktop-file-validate and appstreamcli check it; dpkg installs it on this
# machine; the installed program is started from PATH in a network namespace
# of its own; the menu's files are looked up where menus look for them;
# fontconfig reads the package's font rule; dpkg removes it again, leaving no
# file of the package behind, while the user's settings and puzzles stay.
# Needs root; the package is always removed again.
set -euo pipefail
cd "$(dirname "$0")/../.."

if [ "$(id -u)" -ne 0 ]; then
  echo "skipped: installing a package needs root"
  exit 0
fi
if dpkg-query -W -f='${Status}' velorin 2>/dev/null | grep -q ' installed$'; then
  echo "velorin is installed on this machine already; the test would remove it" >&2
  exit 1
fi

fail() { echo "FAIL: $*" >&2; exit 1; }
step() { echo "== $*"; }

# dpkg with the given arguments, waiting while another install holds its lock.
dpkg_waiting() {
  local out
  for _ in $(seq 180); do
    if out=$(dpkg "$@" 2>&1); then printf '%s\n' "$out"; return 0; fi
    grep -q 'lock' <<<"$out" || { printf '%s\n' "$out" >&2; return 1; }
    sleep 5
  done
  fail "dpkg stayed locked"
}

work=$(mktemp -d)
installed=0
cleanup() {
  [ $installed -eq 1 ] && dpkg_waiting -r velorin >/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

step "build"
bash scripts/package.sh --deb
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$(bash scripts/configure.sh release)/CMakeCache.txt")
deb=dist/velorin_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "$deb was not made"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version is not $version"
ls -l "$deb"

step "lintian"
# Every tag of warning level or worse fails; there are none to keep.
lint=0
lintian --fail-on error,warning --info "$deb" > "$work/lintian" 2>&1 || lint=$?
grep -v 'running with root privileges' "$work/lintian" || echo "no tags"
[ $lint -eq 0 ] || fail lintian

step "validators"
mkdir "$work/tree"
dpkg-deb -x "$deb" "$work/tree"
desktop=$work/tree/usr/share/applications/velorin.desktop
out=$(desktop-file-validate "$desktop" 2>&1) || { echo "$out"; fail desktop-file-validate; }
# Hints pass (two main categories, Education and Game, are wanted); nothing else may.
echo "$out"
if grep -v ': hint: ' <<<"$out" | grep -q .; then fail "desktop-file-validate complains"; fi
metainfo=$(find "$work/tree/usr/share/metainfo" -name '*.metainfo.xml')
appstreamcli validate --no-net --pedantic "$metainfo" || fail "appstreamcli validate"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo does not name version $version"

step "install"
installed=1
dpkg_waiting -i "$deb"
dpkg-query -L velorin | sort > "$work/files"
[ "$(command -v velorin)" = /usr/bin/velorin ] || fail "velorin is not on PATH"

step "menu"
entry=/usr/share/applications/velorin.desktop
[ -f "$entry" ] || fail "no $entry"
for line in 'Name=Velorin' 'Name\[he\]=.*תפזורות' 'Exec=velorin' 'Icon=velorin' 'Categories=Education;Game;'; do
  grep -qx "$line" "$entry" || fail "$entry lacks $line"
done
for size in 16 24 32 48 64 128 256; do
  icon=/usr/share/icons/hicolor/${size}x${size}/apps/velorin.png
  [ -f "$icon" ] || fail "no $icon"
  python3 - "$icon" "$size" <<'EOF' || fail "$icon is not a ${size} px PNG"
import struct, sys
data = open(sys.argv[1], "rb").read(24)
side = int(sys.argv[2])
sys.exit(data[:8] != b"\x89PNG\r\n\x1a\n" or struct.unpack(">II", data[16:24]) != (side, side))
EOF
done
echo "desktop entry and icons in place"

step "font rule"
# The rule that gives LibreOffice an outline emoji face is switched on: fontconfig reads it.
rule=30-velorin-outline-emoji.conf
[ "$(readlink "/etc/fonts/conf.d/$rule")" = "/usr/share/fontconfig/conf.avail/$rule" ] \
  || fail "/etc/fonts/conf.d/$rule does not link to the installed rule"
fc-conflist > "$work/conflist"
grep -q "^+ /etc/fonts/conf.d/$rule:" "$work/conflist" || fail "fontconfig does not read $rule"
echo "fontconfig reads $rule"

step "run from PATH"
# The sandbox is kept (in $work, removed at the end) so that its files can be
# looked at once the package is gone.
VELORIN_BIN=velorin VELORIN_VERSION="$version" TMPDIR="$work" VELORIN_KEEP_SCRATCH=1 \
  bash scripts/private-network.sh node --test tests/package/installed.test.mjs || fail "installed program"
sandbox=$(find "$work" -maxdepth 1 -name 'velorin-*' -type d)
settings=$sandbox/config/Velorin/settings.json
saved=$sandbox/home/Documents/תפזורות/חיות\ הבית.docx
[ -f "$settings" ] && [ -f "$saved" ] || fail "the program wrote no settings or puzzle"

step "remove"
dpkg_waiting -r velorin
installed=0
status=$(dpkg-query -W -f='${db:Status-Status}' velorin 2>/dev/null || true)
[ -z "$status" ] || [ "$status" = not-installed ] || fail "velorin is still $status"
left=0
while read -r path; do
  [ -e "$path" ] || continue
  # A folder stays when another package has files in it.
  if [ -d "$path" ] && [ -n "$(ls -A "$path")" ]; then continue; fi
  echo "left behind: $path" >&2
  left=1
done < "$work/files"
[ $left -eq 0 ] || fail "files of the package stayed"
[ -f "$settings" ] && [ -f "$saved" ] || fail "removing the package took the user's files"
echo "removed; the user's settings and puzzle stay"
