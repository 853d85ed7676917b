"""Has Python's zipfile read every Word document in a folder, as the fuzz
target for documents wrote them: each must be a whole archive of the eight
parts, in order, whose XML parts are well-formed. Prints what it refused;
exits 1 when it refused any."""
import os
import sys
import zipfile
import xml.etree.ElementTree as ElementTree

PARTS = ["[Content_Types].xml", "_rels/.rels", "docProps/core.xml", "word/_rels/document.xml.rels",
         "word/_rels/footer1.xml.rels", "word/document.xml", "word/footer1.xml", "word/media/emblem.png"]


def problem(path):
    try:
        with zipfile.ZipFile(path) as archive:
            bad = archive.testzip()
            if bad:
                return "bad CRC or data in " + bad
            if archive.namelist() != PARTS:
                return "parts: " + ", ".join(archive.namelist())
            for name in PARTS[:-1]:
                ElementTree.fromstring(archive.read(name))
    except Exception as error:  # any refusal is a finding
        return repr(error)
    return None


folder = sys.argv[1]
names = sorted(os.listdir(folder))
refused = 0
for name in names:
    why = problem(os.path.join(folder, name))
    if why:
        refused += 1
        print(f"{os.path.join(folder, name)}: {why}", file=sys.stderr)
print(f"zipfile read {len(names) - refused} of {len(names)} documents", file=sys.stderr)
sys.exit(1 if refused else 0)
