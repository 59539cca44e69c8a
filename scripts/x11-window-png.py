#!/usr/bin/env python3
"""Saves what an X window shows as a PNG file, with nothing but libX11 and
Python's own zlib: for looking at a window under a private Xvfb where no
screenshot tool is installed.

    x11-window-png.py WINDOW_ID WIDTH HEIGHT OUTPUT.png
"""
import ctypes
import struct
import sys
import zlib


class XImage(ctypes.Structure):
    # The leading fields of Xlib's XImage, as far as they are read here.
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def main():
    window, width, height, output = int(sys.argv[1], 0), int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
    x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XGetImage.restype = ctypes.POINTER(XImage)
    x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                              ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("no display")
    zpixmap = 2
    image = x11.XGetImage(display, window, 0, 0, width, height, ctypes.c_ulong(-1).value, zpixmap)
    if not image or image.contents.bits_per_pixel != 32:
        sys.exit("could not read the window as 32-bit pixels")
    info = image.contents
    raw = ctypes.string_at(info.data, info.bytes_per_line * info.height)
    rows = bytearray()
    for y in range(info.height):
        line = raw[y * info.bytes_per_line:y * info.bytes_per_line + info.width * 4]
        rows.append(0)
        for x in range(info.width):  # little-endian B, G, R, unused
            b, g, r = line[4 * x], line[4 * x + 1], line[4 * x + 2]
            rows += bytes((r, g, b))
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", info.width, info.height,
                                                             8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    with open(output, "wb") as f:
        f.write(png)


if __name__ == "__main__":
    main()
