#!/usr/bin/env python3
"""Compares two screenshots of the same message box, one taken with the
prefix's Chinese font linked to the interface fonts and one without the
links: the text area (above the OK button) must show glyphs with the link.
A character the font can not draw is an empty box, every one alike, while
Chinese characters are strokes of many shapes: so the pieces of ink (dark
connected pixels) in the text must take at least half as many shapes
again with the link as without it.
    message_box_glyphs.py linked.xwd X Y W H unlinked.xwd X Y W H OUT_DIR
Writes both text areas as PNG into OUT_DIR (to look at them) and prints
the counts of shapes; exits 1 when the linked text shows no glyphs.
"""
import os
import sys

from screen_capture import crop, read_xwd, write_png

# The OK button and its margins below the text.
BUTTON_AREA = 40


def text_area(xwd, x, y, width, height):
    return crop(read_xwd(xwd), int(x), int(y), int(width), int(height) - BUTTON_AREA)


def ink_shapes(rows):
    """The distinct shapes (width, height, pixels) of the pieces of ink:
    8-connected pixels darker than the light grey of the box."""
    height, width = len(rows), len(rows[0])
    dark = {(x, y) for y in range(height) for x in range(width)
            if sum(w * c for w, c in zip((3, 6, 1), rows[y][x])) < 2000}
    shapes = set()
    while dark:
        piece = [dark.pop()]
        at = 0
        while at < len(piece):
            x, y = piece[at]
            at += 1
            for near in ((x + dx, y + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1)):
                if near in dark:
                    dark.remove(near)
                    piece.append(near)
        xs, ys = [x for x, _ in piece], [y for _, y in piece]
        shapes.add((max(xs) - min(xs) + 1, max(ys) - min(ys) + 1, len(piece)))
    return shapes


def main():
    linked = text_area(*sys.argv[1:6])
    unlinked = text_area(*sys.argv[6:11])
    out = sys.argv[11]
    write_png(os.path.join(out, "message-linked.png"), linked)
    write_png(os.path.join(out, "message-unlinked.png"), unlinked)
    glyphs, boxes = len(ink_shapes(linked)), len(ink_shapes(unlinked))
    print("shapes of ink in the text: %d with the font link, %d without" % (glyphs, boxes))
    if boxes == 0:
        print("no text drawn without the font link")
        return 1
    if glyphs < boxes * 3 // 2:
        print("with the font link the message box still shows empty boxes")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
