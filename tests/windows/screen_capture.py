"""Reads the screen of an Xvfb started with -fbdir (its Xvfb_screen0 file,
an XWD image of 24 or 32 bits per pixel) and writes parts of it as PNG,
with the standard library only.
    screen = read_xwd("fb/Xvfb_screen0")
    part = crop(screen, x, y, width, height)   # rows of (r, g, b)
    write_png("box.png", part)
"""
import struct
import zlib


def read_xwd(path):
    with open(path, "rb") as f:
        data = f.read()
    fields = struct.unpack_from(">25I", data, 0)
    header_size, width, height = fields[0], fields[4], fields[5]
    bits_per_pixel, bytes_per_line, colours = fields[11], fields[12], fields[19]
    byte_order = fields[7]  # 0: least significant byte first
    if bits_per_pixel != 32:
        raise ValueError("%s: %d bits per pixel, not 32" % (path, bits_per_pixel))
    pixels_at = header_size + 12 * colours
    rows = []
    for y in range(height):
        line = data[pixels_at + y * bytes_per_line:pixels_at + y * bytes_per_line + 4 * width]
        if byte_order == 0:
            rows.append([(line[i + 2], line[i + 1], line[i]) for i in range(0, 4 * width, 4)])
        else:
            rows.append([(line[i + 1], line[i + 2], line[i + 3]) for i in range(0, 4 * width, 4)])
    return rows


def crop(rows, x, y, width, height):
    return [row[x:x + width] for row in rows[y:y + height]]


def write_png(path, rows):
    height, width = len(rows), len(rows[0])
    raw = b"".join(b"\0" + bytes(c for pixel in row for c in pixel) for row in rows)

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body
                + struct.pack(">I", zlib.crc32(kind + body)))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n"
                + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))
