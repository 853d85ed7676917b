#!/usr/bin/env bash
# The throw-away Wine prefix that the Windows build's tests share in one run.
#   wine-prefix.sh up ROOT     makes ROOT/prefix anew, with ROOT/home as HOME,
#                              the shell's opening pointed at the tests'
#                              recorder, and keeps its wineserver running
#   wine-prefix.sh down ROOT   ends that wineserver and every program in the prefix
# WINEPREFIX and HOME must already name ROOT/prefix and ROOT/home (the tests'
# environment does): Wine links the prefix's Documents and Desktop to HOME
# when it makes the prefix, so neither may ever be the real home.
set -euo pipefail
action=$1 root=$2

if [ "${WINEPREFIX:-}" != "$root/prefix" ] || [ "${HOME:-}" != "$root/home" ]; then
  echo "WINEPREFIX and HOME must be $root/prefix and $root/home" >&2
  exit 2
fi
export WINEDEBUG=-all

# The code page for programs that are not Unicode, as the prefix has it.
code_page() {
  wine reg query 'HKLM\System\CurrentControlSet\Control\Nls\CodePage' /v ACP 2>/dev/null |
    tr -d '\r' | awk '$1 == "ACP" { print $3 }'
}

case "$action" in
  up)
    [ -d "$root/prefix" ] && wineserver -k 2>/dev/null || true
    rm -rf "$root"
    mkdir -p "$root/home/Documents" "$root/home/Desktop" "$root/prefix"
    began=$SECONDS
    # A locale of the tests' own (LOCPATH) gives the prefix another ANSI
    # code page: he_IL.UTF-8 makes it 1255.
    if [ -n "${LOCPATH:-}" ]; then
      mkdir -p "$LOCPATH"
      localedef -i "${LC_ALL%%.*}" -f UTF-8 "$LOCPATH/$LC_ALL"
    fi
    # A persistent server keeps the prefix loaded between the tests' starts.
    # Its services outlive this script: they get a log file, never the
    # caller's output pipe, which would then stay open.
    wineserver -p >"$root/wineserver.log" 2>&1
    wine wineboot --init >"$root/wineboot.log" 2>&1
    # What the shell opens, files by their type, folders and web addresses,
    # goes to the tests' recorder (wine.mjs copies it in as opener.exe), so
    # the tests see exactly what the real shell hands on.
    opener='\"C:\\velorin-test\\bin\\opener.exe\" \"%1\"'
    {
      printf 'REGEDIT4\n'
      for type in .docx .pdf .html; do printf '\n[HKEY_CLASSES_ROOT\\%s]\n@="velorin.test.opened"\n' "$type"; done
      for class in velorin.test.opened Folder Directory http; do
        printf '\n[HKEY_CLASSES_ROOT\\%s\\shell\\open\\command]\n@="%s"\n' "$class" "$opener"
      done
    } >"$root/open-with-recorder.reg"
    wine regedit /S "$(winepath -w "$root/open-with-recorder.reg")" >>"$root/wineboot.log" 2>&1
    echo "Wine prefix made in $((SECONDS - began)) s: $WINEPREFIX (ANSI code page $(code_page))"
    ;;
  down)
    wineserver -k 2>/dev/null || true
    ;;
  *)
    echo "usage: $0 up|down ROOT" >&2
    exit 2
    ;;
esac
