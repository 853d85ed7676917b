#!/usr/bin/env bash
# The Windows zip and installer: scripts/package.sh --zip packs the Windows
# build's velorin.exe (or VELORIN_WINDOWS_EXE's) with the read-me, and the zip
# holds exactly those two files: the program unchanged, and a read-me in
# Hebrew and English that Notepad shows right, naming the version, Edge, the
# folders and the steps past SmartScreen. Beside it lies the installer, a
# 64-bit program (tests/package/installer.sh runs it under Wine).
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/package.sh --zip
exe=${VELORIN_WINDOWS_EXE:-build-windows/velorin.exe}
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$(bash scripts/configure.sh release)/CMakeCache.txt")
zip=dist/velorin-${version}-windows-x64.zip
ls -l "$zip"
python3 - "$zip" "$exe" "$version" <<'PY'
import sys, zipfile
archive, exe, version = sys.argv[1:]
with zipfile.ZipFile(archive) as z:
    names = z.namelist()
    assert names == ["velorin.exe", "README.txt"], names
    assert z.read("velorin.exe") == open(exe, "rb").read(), "velorin.exe differs from the build's"
    readme = z.read("README.txt")
assert readme.startswith(b"\xef\xbb\xbf"), "no byte-order mark"
text = readme[3:].decode("utf-8")
assert "\n" not in text.replace("\r\n", ""), "not every line ends in CR LF"
for needed in (f"Velorin {version}", "Microsoft Edge", "velorin.exe", "תפזורות", "מסמכים",
               r"%AppData%\Velorin\settings.json", r"%LocalAppData%\Velorin", "45",
               f"velorin-{version}-windows-x64-setup.exe", r"%LocalAppData%\Programs\Velorin",
               '"מידע נוסף"', '"הפעל בכל זאת"', '"More info"', '"Run anyway"'):
    assert needed in text, f"the read-me does not mention {needed}"
print(f"{archive}: velorin.exe and README.txt")
PY
setup=dist/velorin-${version}-windows-x64-setup.exe
ls -l "$setup"
x86_64-w64-mingw32-objdump -p "$setup" | grep -Eq '^Magic[[:space:]]+020b' || { echo "FAIL: $setup is not a 64-bit program" >&2; exit 1; }
echo "$setup: a 64-bit installer"
