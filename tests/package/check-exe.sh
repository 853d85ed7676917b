#!/usr/bin/env bash
# Checks the Windows executable as Windows will see it: the GUI subsystem
# (no console window when started from Explorer), the icon group, the
# version record, the application manifest, and an import table that names
# only DLLs that every Windows 10/11 has (no libstdc++-6.dll,
# libwinpthread-1.dll or zlib1.dll beside it). Reads the file with the MinGW-w64 binutils; runs nothing.
set -euo pipefail
exe=${1:?usage: check-exe.sh velorin.exe VERSION}
version=${2:?usage: check-exe.sh velorin.exe VERSION}  # the project's, as 1.2.3
triple=x86_64-w64-mingw32

headers=$("$triple-objdump" -p "$exe")
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

grep -Eq '^Subsystem[[:space:]]+00000002' <<<"$headers" || fail "not the GUI subsystem"
grep -Eq '^Magic[[:space:]]+020b' <<<"$headers" || fail "not a 64-bit (PE32+) executable"

# The DLLs that every Windows has; anything else would have to ship beside the .exe.
system_dlls=' advapi32.dll bcrypt.dll kernel32.dll msvcrt.dll ole32.dll shell32.dll user32.dll ws2_32.dll '
imports=$(awk '/DLL Name:/ { print tolower($3) }' <<<"$headers" | sort -u)
[ -n "$imports" ] || fail "no import table read"
for dll in $imports; do
  [[ "$system_dlls" == *" $dll "* ]] || fail "imports $dll, which Windows does not have"
done

resources=$("$triple-windres" -i "$exe" -O rc 2>/dev/null) || fail "no resources read"
grep -q 'RT_GROUP_ICON' <<<"$resources" || fail "no icon group"
numbers=${version//./, *}
grep -Eq "^ *FILEVERSION $numbers, *0\$" <<<"$resources" || fail "no file version $version.0"
grep -Eq "^ *PRODUCTVERSION $numbers, *0\$" <<<"$resources" || fail "no product version $version.0"
for key in FileVersion ProductVersion; do
  grep -q "\"$key\", \"$version\"" <<<"$resources" || fail "no $key text $version"
done
grep -q '"OriginalFilename", "velorin.exe"' <<<"$resources" || fail "version record without its file name"
# The application manifest: the user's own rights, Windows 10/11, long paths.
manifest=$(grep -c 'RT_MANIFEST' <<<"$resources" || true)
[ "$manifest" = 1 ] || fail "$manifest application manifests, not one"
grep -q 'longPathAware.*>true<' <<<"$resources" || fail "the manifest does not declare long paths"
grep -q '8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a' <<<"$resources" || fail "the manifest does not name Windows 10/11"
grep -q 'requestedExecutionLevel level=""asInvoker""' <<<"$resources" || fail "the manifest asks for other rights than the user's"

echo "imports: $(echo $imports)"
echo "size: $(stat -c %s "$exe") bytes"
[ $failed -eq 0 ] || exit 1
echo "velorin.exe: GUI subsystem, icon, version record and manifest, system DLLs only"
