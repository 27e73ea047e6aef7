#!/usr/bin/env python3
"""Draws the programs' icons: a coloured square with the tool's initial in
white, at 16, 32 and 48 pixels (32-bit images) and at 256 pixels (a PNG
image, the form Windows Vista and later take for the large icons Explorer
shows), written as resources/<Tool>.ico. Run it after changing a colour
or a letter and commit the .ico files it writes:
    python3 resources/make_icons.py
"""
import os
import struct
import zlib

# Tool -> (letter, colour as RGB).
TOOLS = {
    "Kestrane": ("K", (0x2F, 0x6F, 0xB0)),  # blue
    "Dovrin": ("D", (0x2E, 0x8B, 0x57)),  # green
    "Talmere": ("T", (0xB5, 0x50, 0x2A)),  # brick red
}

# The letters on a 5 x 7 grid, top row first.
GLYPHS = {
    "K": ["X...X", "X..X.", "X.X..", "XX...", "X.X..", "X..X.", "X...X"],
    "D": ["XXXX.", "X...X", "X...X", "X...X", "X...X", "X...X", "XXXX."],
    "T": ["XXXXX", "..X..", "..X..", "..X..", "..X..", "..X..", "..X.."],
}

SIZES = (16, 32, 48, 256)
PNG_SIZES = (256,)  # stored as PNG; the smaller ones as 32-bit DIBs


def pixels(size, letter, colour):
    """Rows of (r, g, b, a), top row first: the square with a darker
    one-pixel edge and the letter scaled by size/8, centred."""
    edge = tuple(c * 3 // 5 for c in colour)
    scale = size // 8
    left = (size - 5 * scale) // 2
    top = (size - 7 * scale) // 2
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            if x in (0, size - 1) or y in (0, size - 1):
                rgb = edge
            else:
                gx, gy = (x - left) // scale, (y - top) // scale
                inside = x >= left and y >= top and gx < 5 and gy < 7
                rgb = (255, 255, 255) if inside and GLYPHS[letter][gy][gx] == "X" else colour
            row.append(rgb + (255,))
        rows.append(row)
    return rows


def dib(size, rows):
    """One icon image: BITMAPINFOHEADER (height doubled for the mask), the
    BGRA pixels bottom row first, and an all-opaque AND mask."""
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    colour = b"".join(bytes((b, g, r, a)) for row in reversed(rows) for (r, g, b, a) in row)
    mask_row = ((size + 31) // 32) * 4
    return header + colour + bytes(mask_row * size)


def png(size, rows):
    """One icon image as a PNG file: 8-bit RGBA, no interlace, every row
    with filter type 0."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    raw = b"".join(b"\0" + bytes(c for pixel in row for c in pixel) for row in rows)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def ico(letter, colour):
    images = [(png if size in PNG_SIZES else dib)(size, pixels(size, letter, colour))
              for size in SIZES]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, image in zip(SIZES, images):
        # A width and height of 256 are written as 0.
        out += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    return out + b"".join(images)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for tool, (letter, colour) in TOOLS.items():
        with open(os.path.join(here, tool + ".ico"), "wb") as f:
            f.write(ico(letter, colour))


if __name__ == "__main__":
    main()
