#!/usr/bin/env bash
# The Windows installer in a fresh Wine prefix of its own, as a teacher runs
# it: setup.exe /S puts velorin.exe, the Start-menu and desktop shortcuts
# (pointing at it) and the entry in the list of apps in place; the installed
# velorin.exe serves the studio; uninstall.exe /S takes all of that and the
# browser profiles in %LocalAppData%\Velorin away, and keeps the settings and
# the puzzles. Wine ends with status 0 whatever happened, so every step is
# judged by what it left. Prints how long the install and the uninstall took.
#   installer.sh velorin-VERSION-windows-x64-setup.exe ROOT VERSION
# WINEPREFIX and HOME must be ROOT/prefix and ROOT/home; run it in a network
# namespace of its own (scripts/private-network.sh).
set -euo pipefail
setup=$(realpath "${1:?usage: installer.sh SETUP.exe ROOT VERSION}") root=${2:?} version=${3:?}
here=$(cd "$(dirname "$0")" && pwd)
bash "$here/../harness/wine-prefix.sh" up "$root"
trap 'bash "$here/../harness/wine-prefix.sh" down "$root"; rm -rf "$root"' EXIT

failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }
profile=$WINEPREFIX/drive_c/users/$(id -un)
programs=$profile/AppData/Local/Programs/Velorin
start_menu="$profile/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Velorin.lnk"
desktop=$HOME/Desktop/Velorin.lnk  # Wine links the prefix's Desktop to HOME's
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Velorin'
uninstall_entry() { wine reg query "$key" 2>/dev/null | tr -d '\r' | grep -E '^ +[A-Za-z]+ +REG_' || true; }
# Whether a shortcut names the installed velorin.exe (its UTF-16 or ANSI path).
points_at_program() {
  python3 - "$1" 'C:\users\'"$(id -un)"'\AppData\Local\Programs\Velorin\velorin.exe' <<'PY'
import sys
data, target = open(sys.argv[1], "rb").read(), sys.argv[2].lower()
text = data.lower()
sys.exit(0 if target.encode("utf-16-le") in text or target.encode() in text else 1)
PY
}
# Polls until a condition holds, for up to 60 s: the uninstaller goes on
# from a copy of itself after its first process has ended.
wait_for() { for _ in $(seq 600); do "$@" && return 0; sleep 0.1; done; return 1; }

# Milliseconds since a time of `date +%s%N`.
since() { echo $((($(date +%s%N) - $1) / 1000000)); }
began=$(date +%s%N)
wine "$setup" /S
wait_for test -f "$programs/uninstall.exe" || true
echo "install: $(since "$began") ms; installer: $(stat -c %s "$setup") bytes"

[ -f "$programs/velorin.exe" ] || fail "no velorin.exe in %LocalAppData%\\Programs\\Velorin"
cmp -s "$programs/velorin.exe" "$here/../../build-windows/velorin.exe" 2>/dev/null ||
  [ ! -f "$here/../../build-windows/velorin.exe" ] || fail "the installed velorin.exe is not the build's"
[ -f "$programs/README.txt" ] || fail "no read-me installed"
for link in "$start_menu" "$desktop"; do
  if [ -f "$link" ]; then points_at_program "$link" || fail "$link does not point at velorin.exe"
  else fail "no shortcut $link"; fi
done
entry=$(uninstall_entry)
for line in "DisplayName +REG_SZ +Velorin\$" "DisplayVersion +REG_SZ +$version\$" \
    'DisplayIcon +REG_SZ +C:\\users\\.*\\Programs\\Velorin\\velorin.exe,0$' \
    'UninstallString +REG_SZ +"C:\\users\\.*\\Programs\\Velorin\\uninstall.exe"$' 'EstimatedSize +REG_DWORD +0x[1-9a-f]'; do
  grep -Eq "^ +$line" <<<"$entry" || fail "the list of apps lacks $line"
done

# The installed program serves the studio (and, with no Edge in the prefix,
# hands its address to the shell, which opens nothing here).
wine "$programs/velorin.exe" &
served=0
for _ in $(seq 300); do
  if curl -sf --max-time 2 -o "$root/studio.html" http://127.0.0.1:47820/ && grep -q '<title>Velorin' "$root/studio.html"; then
    served=1
    break
  fi
  sleep 0.1
done
[ $served -eq 1 ] || fail "the installed velorin.exe did not serve the studio"
# What a run leaves: browser profiles, settings, a puzzle.
mkdir -p "$profile/AppData/Local/Velorin/window" "$profile/AppData/Roaming/Velorin" "$HOME/Documents/תפזורות"
echo '{"accepted": true}' > "$profile/AppData/Roaming/Velorin/settings.json"
echo 'PK' > "$HOME/Documents/תפזורות/חיות.docx"
wineserver -k  # ends the running copy, as closing it would
wineserver -p >/dev/null 2>&1

began=$(date +%s%N)
wine "$programs/uninstall.exe" /S
# The uninstaller removes the program's folder, then the entry in the list.
wait_for test ! -e "$programs" || true
echo "uninstall: $(since "$began") ms"
entry_gone() { [ -z "$(uninstall_entry)" ]; }
wait_for entry_gone || true

[ ! -e "$programs" ] || fail "the program's folder is still there: $(ls "$programs")"
for link in "$start_menu" "$desktop"; do [ ! -e "$link" ] || fail "$link is still there"; done
[ -z "$(uninstall_entry)" ] || fail "the list of apps still has Velorin"
[ ! -e "$profile/AppData/Local/Velorin" ] || fail "the browser profiles are still there"
[ -f "$profile/AppData/Roaming/Velorin/settings.json" ] || fail "the settings were removed"
[ -f "$HOME/Documents/תפזורות/חיות.docx" ] || fail "a puzzle was removed"
[ $failed -eq 0 ] || exit 1
echo "the installer installs, serves and uninstalls, keeping settings and puzzles"
