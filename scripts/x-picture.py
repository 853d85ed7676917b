#!/usr/bin/env python3
# Writes a PNG of part of an X screen, read with libX11 through ctypes, so
# that no screen-capture program is needed.
#   x-picture.py DISPLAY X Y WIDTH HEIGHT OUT.png
import ctypes
import struct
import sys
import zlib

display_name, x, y, width, height, out = sys.argv[1], *map(int, sys.argv[2:6]), sys.argv[6]
x11 = ctypes.CDLL("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XGetImage.restype = ctypes.c_void_p
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                          ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XGetPixel.restype = ctypes.c_ulong
x11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]

display = x11.XOpenDisplay(display_name.encode())
if not display:
    sys.exit(f"cannot open display {display_name}")
ZPIXMAP, ALL_PLANES = 2, 0xFFFFFFFF
image = x11.XGetImage(display, x11.XDefaultRootWindow(display), x, y, width, height, ALL_PLANES, ZPIXMAP)
rows = bytearray()
for row in range(height):
    rows.append(0)  # PNG filter: none
    for column in range(width):
        pixel = x11.XGetPixel(image, column, row)  # 24-bit TrueColor: 0xRRGGBB
        rows += bytes(((pixel >> 16) & 255, (pixel >> 8) & 255, pixel & 255))


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


with open(out, "wb") as png:
    png.write(b"\x89PNG\r\n\x1a\n")
    png.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
    png.write(chunk(b"IDAT", zlib.compress(bytes(rows), 9)))
    png.write(chunk(b"IEND", b""))
