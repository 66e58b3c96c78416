#!/usr/bin/env python3
"""Writes kestro.ico: the program's icon, one 32x32 picture in 16 colours.

The picture is a browser window whose address history (three lines under the
address bar) is struck out in red. Run from anywhere: python3 make_icon.py
"""
import os
import struct

# The standard 16-colour palette, as (red, green, blue).
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, NAVY, SILVER, GRAY, RED, BLUE, WHITE = 0, 4, 7, 8, 9, 12, 15
SIZE = 32
CLEAR = None  # transparent


def draw():
    pixels = [[CLEAR] * SIZE for _ in range(SIZE)]

    def rect(left, top, right, bottom, colour):  # inclusive
        for y in range(top, bottom + 1):
            for x in range(left, right + 1):
                pixels[y][x] = colour

    rect(1, 3, 30, 28, BLACK)       # frame
    rect(2, 4, 29, 7, NAVY)         # title bar
    rect(25, 5, 28, 6, SILVER)      # its close box
    rect(2, 8, 29, 27, SILVER)      # window face
    rect(4, 10, 27, 13, GRAY)       # address bar
    rect(5, 11, 27, 13, WHITE)
    rect(7, 12, 20, 12, BLUE)       # the typed address
    rect(4, 15, 27, 26, WHITE)      # the history below it
    for top in (17, 20, 23):
        rect(7, top, 24, top, BLACK)
    for i in range(14):             # struck out, two pixels thick
        x, y = 6 + i + i // 2, 26 - i
        pixels[y][x] = RED
        pixels[y][x + 1] = RED
    return pixels


def ico_bytes(pixels):
    # XOR bitmap: bottom-up rows of 4-bit indices, high nibble first; transparent
    # pixels are black there and set in the AND mask.
    xor = bytearray()
    mask = bytearray()
    for row in reversed(pixels):
        for x in range(0, SIZE, 2):
            a, b = (c if c is not None else 0 for c in row[x:x + 2])
            xor.append(a << 4 | b)
        bits = 0
        for x, c in enumerate(row):
            if c is None:
                bits |= 1 << (SIZE - 1 - x)
        mask += struct.pack(">I", bits)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 4, 0,
                         len(xor) + len(mask), 0, 0, 16, 0)
    image = header + palette + bytes(xor) + bytes(mask)
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 16, 0, 1, 4, len(image), 6 + 16)
    return directory + entry + image


def main():
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "kestro.ico")
    with open(path, "wb") as out:
        out.write(ico_bytes(draw()))


if __name__ == "__main__":
    main()
