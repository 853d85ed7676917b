#!/usr/bin/env bash
# Starts LibreOffice once, alone, with a throw-away profile: its first start
# on a machine makes the installation-wide extension cache (share/uno_packages/
# cache/uno_packages, where it may write there), and two first starts at once
# both find it missing, both make it, and the one that comes second ends with
# status 1 ("WrappedTargetRuntimeException", "Unspecified Application Error").
# The CTest fixture libreoffice runs this before any test starts LibreOffice.
# Without LibreOffice there is nothing to do: those tests skip.
set -euo pipefail
if ! command -v soffice >/dev/null; then
  echo "no LibreOffice: nothing to start"
  exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo 'תפזורת' >"$work/first.txt"
soffice -env:UserInstallation="file://$work/profile" --headless --convert-to pdf --outdir "$work" "$work/first.txt"
[ -f "$work/first.pdf" ] || { echo "LibreOffice made no PDF" >&2; exit 1; }
echo "LibreOffice started once"
