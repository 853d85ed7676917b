#!/usr/bin/env python3
"""Packs square 32-bit PNG images into one ICO file whose entries are the PNGs themselves.

Usage: pack-ico.py OUT.ico IMAGE.png...   (entries keep the order given)
"""
import struct
import sys

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def png_size(data, name):
    """Width and height of an 8-bit RGBA PNG; anything else is refused."""
    if data[:8] != PNG_SIGNATURE or data[12:16] != b"IHDR":
        sys.exit(f"{name}: not a PNG")
    width, height, depth, colour = struct.unpack(">IIBB", data[16:26])
    if width != height or not 1 <= width <= 256:
        sys.exit(f"{name}: {width}x{height}, want a square of at most 256 pixels")
    if depth != 8 or colour != 6:
        sys.exit(f"{name}: want 8-bit RGBA (32 bits a pixel)")
    return width


def main(argv):
    if len(argv) < 3:
        sys.exit(__doc__.strip())
    out, names = argv[1], argv[2:]
    images = []
    for name in names:
        with open(name, "rb") as f:
            data = f.read()
        images.append((png_size(data, name), data))

    # ICONDIR, then one ICONDIRENTRY of 16 bytes per image, then the images.
    header = struct.pack("<HHH", 0, 1, len(images))
    entries = b""
    offset = len(header) + 16 * len(images)
    for size, data in images:
        side = size % 256  # 0 stands for 256
        entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(out, "wb") as f:
        f.write(header + entries + b"".join(data for _, data in images))


if __name__ == "__main__":
    main(sys.argv)
