#!/usr/bin/env python3
"""Draws the program icon and writes it as PNG images and one ICO file.

The mark is a "Q" whose tail is a quill feather, on a rounded square in the window's
background colour. Every shape is a signed distance field, so each size is drawn from
scratch with anti-aliased edges instead of being scaled from a larger image.

Output (the build uses the committed files; run this only to change the artwork):
  resources/icons/<n>x<n>.png  for n in 16, 32, 48, 64, 128, 256, 512
  resources/icons/icon.png     the 256 px image
  resources/icons/icon.ico     the six PNG images in the order above

Standard library only, and deterministic: the same input always gives the same bytes.
"""

import math
import os
import struct
import sys
import zlib

SIZES = (16, 32, 48, 64, 128, 256)  # the program's icon group
DESKTOP_ONLY_SIZES = (512,)  # Linux desktops show larger icons than Windows' largest

BACKGROUND = (0x10, 0x14, 0x24)  # the main window's background colour
RING = (0xEE, 0xE8, 0xDA)
FEATHER = (0xE2, 0xAA, 0x3E)
SHAFT = (0x8A, 0x5E, 0x1C)

# Geometry in units of the icon's edge length, origin at the top left.
PLATE_HALF = 0.47
PLATE_RADIUS = 0.20
RING_CENTRE = (0.455, 0.455)
RING_RADIUS = 0.255
RING_HALF_WIDTH = 0.068
FEATHER_START = (0.50, 0.50)
FEATHER_END = (0.875, 0.875)
FEATHER_HALF_WIDTH = 0.085
FEATHER_GAP = 0.035  # background-coloured margin that lifts the feather off the ring
SHAFT_HALF_WIDTH = 0.008


def rounded_box(px, py):
    qx = abs(px - 0.5) - (PLATE_HALF - PLATE_RADIUS)
    qy = abs(py - 0.5) - (PLATE_HALF - PLATE_RADIUS)
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - PLATE_RADIUS


def ring(px, py):
    return abs(math.hypot(px - RING_CENTRE[0], py - RING_CENTRE[1]) - RING_RADIUS) - RING_HALF_WIDTH


def along_feather(px, py):
    ax, ay = FEATHER_START
    bx, by = FEATHER_END
    dx, dy = bx - ax, by - ay
    t = ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)
    t = min(max(t, 0.0), 1.0)
    return t, math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def feather(px, py):
    # A leaf that is widest a third of the way from the nib end and pointed at both ends.
    t, distance = along_feather(px, py)
    u = 1.0 - t
    width = FEATHER_HALF_WIDTH * math.sin(math.pi * u) ** 0.7 * (0.6 + 0.6 * u)
    return distance - width


def shaft(px, py):
    t, distance = along_feather(px, py)
    return distance - SHAFT_HALF_WIDTH * (1.0 - 0.6 * t)


def coverage(distance, size):
    """Area of a pixel inside a shape, from the distance at the pixel's centre."""
    return min(max(0.5 - distance * size, 0.0), 1.0)


def mix(under, over, amount):
    return tuple(u + (o - u) * amount for u, o in zip(under, over))


def draw(size):
    pixels = bytearray()
    for row in range(size):
        for column in range(size):
            px = (column + 0.5) / size
            py = (row + 0.5) / size
            plate = coverage(rounded_box(px, py), size)
            colour = BACKGROUND
            colour = mix(colour, RING, coverage(ring(px, py), size))
            colour = mix(colour, BACKGROUND, coverage(feather(px, py) - FEATHER_GAP, size))
            colour = mix(colour, FEATHER, coverage(feather(px, py), size))
            if size >= 48:  # thinner than a pixel below that
                colour = mix(colour, SHAFT, coverage(shaft(px, py), size) * 0.8)
            pixels += bytes(round(c) for c in colour)
            pixels.append(round(plate * 255))
    return bytes(pixels)


def png(size, rgba):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    stride = size * 4
    raw = b"".join(b"\x00" + rgba[y * stride:(y + 1) * stride] for y in range(size))
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def ico(images):
    """An ICO file whose images are stored as PNG, 32 bits per pixel, one plane."""
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    entries = b""
    for size, data in images:
        edge = 0 if size >= 256 else size  # 0 means 256 in the one-byte fields
        entries += struct.pack("<BBBBHHII", edge, edge, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return header + entries + b"".join(data for _, data in images)


def write(path, data):
    with open(path, "wb") as out:
        out.write(data)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "resources", "icons")
    os.makedirs(out_dir, exist_ok=True)
    images = []
    for size in SIZES:
        data = png(size, draw(size))
        images.append((size, data))
        write(os.path.join(out_dir, f"{size}x{size}.png"), data)
    write(os.path.join(out_dir, "icon.png"), images[-1][1])
    write(os.path.join(out_dir, "icon.ico"), ico(images))
    for size in DESKTOP_ONLY_SIZES:
        write(os.path.join(out_dir, f"{size}x{size}.png"), png(size, draw(size)))


if __name__ == "__main__":
    main()
