#!/usr/bin/env bash
# Fetches cpp-httplib's complete single header from Debian's own source
# package, of the version Debian ships (so its security patches stay
# applied), into deps/cpp-httplib. Both the Linux and the Windows build
# compile this one header. Safe to run again: a header of the shipped
# version is kept.
set -euo pipefail
cd "$(dirname "$0")/.."

dest=deps/cpp-httplib
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)

version=$(apt-cache policy libcpp-httplib-dev | awk '/Candidate:/ { print $2 }')
if [ -z "$version" ] || [ "$version" = "(none)" ]; then
  "${sudo_cmd[@]}" apt-get update -q
  version=$(apt-cache policy libcpp-httplib-dev | awk '/Candidate:/ { print $2 }')
fi
if [ -f "$dest/httplib.h" ] && [ "$(cat "$dest/VERSION" 2>/dev/null)" = "$version" ]; then
  exit 0
fi

# Source packages come from the same archive as the binary ones: where the
# machine lists no deb-src entries, add them for the Debian release's own
# suites, copied from its deb entries.
if ! apt-get source --print-uris -q "cpp-httplib=$version" >/dev/null 2>&1; then
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  list=$(mktemp)
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    # deb822 stanzas: keep those of type deb for this release, as deb-src.
    awk -v RS= -v ORS='\n\n' -v release="$codename" '
      /(^|\n)Types:[^\n]*(^|[ \t])deb([ \t]|\n|$)/ && /(^|\n)Suites:[^\n]*/ {
        if ($0 ~ /(^|\n)Enabled:[ \t]*no/) next
        match($0, /(^|\n)Suites:[^\n]*/)
        suites = substr($0, RSTART, RLENGTH)
        if (suites !~ ("[ \t]" release "(-[a-z]+)?([ \t]|$)")) next
        sub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src")
        sub(/^\n/, "")
        print
      }' "$file" >>"$list"
  done
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    # One-line entries: "deb [options] URI suite components".
    awk -v release="$codename" '
      $1 == "deb" {
        line = $0; sub(/^deb[ \t]+/, "", line)
        options = ""
        if (line ~ /^\[/) { options = substr(line, 1, index(line, "]")); line = substr(line, index(line, "]") + 1) }
        gsub(/^[ \t]+/, "", line); split(line, g, /[ \t]+/)
        if (g[2] ~ ("^" release "(-[a-z]+)?$")) print "deb-src " options " " line
      }' "$file" >>"$list.one-line"
  done
  [ -s "$list" ] && "${sudo_cmd[@]}" cp "$list" /etc/apt/sources.list.d/velorin-deb-src.sources
  [ -s "$list.one-line" ] && "${sudo_cmd[@]}" cp "$list.one-line" /etc/apt/sources.list.d/velorin-deb-src.list
  rm -f "$list" "$list.one-line"
  "${sudo_cmd[@]}" apt-get update -q
fi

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
