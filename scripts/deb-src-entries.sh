#!/usr/bin/env bash
# Writes into FOLDER the deb-src entries of the Debian release's own suites,
# copied from the machine's deb entries: velorin-deb-src.sources (deb822
# stanzas) and velorin-deb-src.list (one-line entries), each only when it has
# entries. scripts/setup.sh puts them into /etc/apt/sources.list.d where the
# machine lists no source packages. Reads the lists only; needs no root.
#   bash scripts/deb-src-entries.sh FOLDER
set -euo pipefail
folder=${1:?usage: deb-src-entries.sh FOLDER}
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
sources=$folder/velorin-deb-src.sources
list=$folder/velorin-deb-src.list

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
    }' "$file" >>"$sources"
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
    }' "$file" >>"$list"
done
for file in "$sources" "$list"; do
  [ -s "$file" ] || rm -f "$file"
done
