#!/usr/bin/env bash
# Fetches cpp-httplib's complete single header of VERSION from Debian's own
# source package into deps/cpp-httplib. Both the Linux and the Windows build
# compile this one header. scripts/setup.sh runs it with the version Debian
# ships, once apt knows where that source package is; it needs no root.
#   bash scripts/fetch-httplib.sh VERSION
set -euo pipefail
cd "$(dirname "$0")/.."
version=${1:?usage: fetch-httplib.sh VERSION}
dest=deps/cpp-httplib

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
(cd "$work" && apt-get source -q "cpp-httplib=$version" >/dev/null 2>"$work/log") || {
  cat "$work/log" >&2
  exit 1
}
mkdir -p "$dest"
cp "$work"/cpp-httplib-*/httplib.h "$work"/cpp-httplib-*/LICENSE "$dest/"
echo "$version" >"$dest/VERSION"
echo "cpp-httplib $version: $dest/httplib.h"
