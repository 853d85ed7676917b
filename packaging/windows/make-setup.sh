#!/usr/bin/env bash
# Makes the Windows installer (velorin.nsi) from one velorin.exe and the
# read-me, with Debian's makensis. Both the Windows build and
# scripts/package.sh make it so.
#   make-setup.sh VERSION velorin.exe README.txt OUTPUT-setup.exe
set -euo pipefail
version=${1:?usage: make-setup.sh VERSION EXE README OUTPUT} exe=$2 readme=$3 out=$4
here=$(cd "$(dirname "$0")" && pwd)
# The read-me as Notepad shows the Hebrew everywhere: UTF-8 with a
# byte-order mark (the template's lines already end in CR LF).
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
{ printf '\xef\xbb\xbf'; cat "$readme"; } > "$stage/README.txt"
makensis -V2 -WX -DVERSION="$version" -DEXE="$(realpath "$exe")" -DREADME="$stage/README.txt" \
  -DICON="$here/../../web/art/velorin.ico" -DOUTFILE="$(realpath -m "$out")" "$here/velorin.nsi" >&2
