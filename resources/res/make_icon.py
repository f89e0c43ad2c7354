#!/usr/bin/env python3
"""Draws the program icon (a page of text under a magnifying glass) and writes it as one
icon resource with two 16-colour images, 32x32 and 16x16.

Run: python3 resources/res/make_icon.py resources/res/Tarvelo.ico
"""
import struct
import sys

# The standard 16-colour palette, as (blue, green, red, 0) quads in the icon's bitmaps.
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, DARK_BLUE, GREY, SILVER, BLUE, CYAN, WHITE, DARK_RED = 0, 4, 8, 7, 12, 14, 15, 1
TRANSPARENT = None


def draw(size):
    """Returns rows (top first) of palette indices or TRANSPARENT."""
    s = size / 32.0
    pixels = [[TRANSPARENT] * size for _ in range(size)]

    def put(x, y, colour):
        if 0 <= x < size and 0 <= y < size:
            pixels[y][x] = colour

    def rect(x0, y0, x1, y1, colour):
        for y in range(int(y0 * s + 0.5), int(y1 * s + 0.5)):
            for x in range(int(x0 * s + 0.5), int(x1 * s + 0.5)):
                put(x, y, colour)

    # The page: white with a dark outline and lines of text.
    rect(3, 1, 22, 29, BLACK)
    one = 1 / s  # one pixel, so the outline survives at 16x16
    rect(3 + one, 1 + one, 22 - one, 29 - one, WHITE)
    for line_y in range(5, 26, 4):
        rect(6, line_y, 19, line_y + 2, DARK_BLUE)

    # The glass: a ring around a pale lens, centred low on the right.
    cx, cy, r_out, r_in = 19.5 * s, 17.5 * s, 8.5 * s, 6.0 * s
    for y in range(size):
        for x in range(size):
            d2 = (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2
            if d2 <= r_in ** 2:
                put(x, y, CYAN if (x + y) % 5 else WHITE)
            elif d2 <= r_out ** 2:
                put(x, y, BLACK if d2 > (r_out - 1.0) ** 2 or d2 < (r_in + 0.8) ** 2 else GREY)

    # The handle, down to the bottom right corner.
    width = max(1, round(2.5 * s))
    for t in range(round(25 * s), size):
        for w in range(-width, width + 1):
            put(t + w // 2, t - w // 2 + (w % 2), DARK_RED if abs(w) < width else BLACK)
    return pixels


def bitmap(size):
    pixels = draw(size)
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 4, 0, 0, 0, 0, 16, 0)
    palette = b''.join(struct.pack('<BBBB', b, g, r, 0) for (r, g, b) in PALETTE)
    colour_rows, mask_rows = [], []
    for row in reversed(pixels):  # bitmaps are stored bottom row first
        nibbles = [0 if p is TRANSPARENT else p for p in row]
        data = bytes((nibbles[i] << 4) | nibbles[i + 1] for i in range(0, size, 2))
        colour_rows.append(data + b'\0' * (-len(data) % 4))
        bits = 0
        for p in row:
            bits = (bits << 1) | (1 if p is TRANSPARENT else 0)
        mask = bits.to_bytes(size // 8, 'big')
        mask_rows.append(mask + b'\0' * (-len(mask) % 4))
    return header + palette + b''.join(colour_rows) + b''.join(mask_rows)


def icon(sizes):
    images = [bitmap(size) for size in sizes]
    out = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, image in zip(sizes, images):
        out += struct.pack('<BBBBHHII', size, size, 16, 0, 1, 4, len(image), offset)
        offset += len(image)
    return out + b''.join(images)


if __name__ == '__main__':
    with open(sys.argv[1], 'wb') as f:
        f.write(icon([32, 16]))
