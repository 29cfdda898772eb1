#!/usr/bin/env python3
"""Draws the site's small GIF pictures: the placeholders a viewer is shown instead of a frame,
the blank timeline, the title and the product picture.

Run from anywhere: python3 site/src/make_pictures.py. It rewrites the .gif files in site/ and
site/icons/; commit them, the build only copies them.
"""
import os
import sys

SITE = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))

# One palette for every picture; index order matters only for readability of the drawing code.
PALETTE = [
    (255, 255, 255),  # 0 white
    (0, 0, 0),        # 1 black
    (66, 66, 66),     # 2 dark grey
    (132, 132, 132),  # 3 grey
    (255, 0, 0),      # 4 red
    (32, 48, 72),     # 5 slate (page header)
    (228, 234, 242),  # 6 pale slate
    (240, 160, 32),   # 7 amber
    (200, 205, 212),  # 8 light grey
    (70, 130, 200),   # 9 blue
    (180, 30, 30),    # 10 dark red
    (250, 250, 250),  # 11 near white
    (120, 140, 165),  # 12 muted blue
    (24, 28, 34),     # 13 near black
    (255, 230, 180),  # 14 pale amber
    (150, 20, 20),    # 15 deep red
]
WHITE, BLACK, DARK, GREY, RED, SLATE, PALE, AMBER, LIGHT, BLUE, DARKRED, NEARWHITE, MUTED, INK, PALEAMBER, DEEPRED = range(16)

# 5 x 7 capitals, digits and a little punctuation; each row is five bits, left to right.
FONT = {
    'A': [0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11], 'B': [0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E],
    'C': [0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E], 'D': [0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E],
    'E': [0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F], 'F': [0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10],
    'G': [0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F], 'H': [0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11],
    'I': [0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E], 'J': [0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C],
    'K': [0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11], 'L': [0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F],
    'M': [0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11], 'N': [0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11],
    'O': [0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E], 'P': [0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10],
    'Q': [0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D], 'R': [0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11],
    'S': [0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E], 'T': [0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04],
    'U': [0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E], 'V': [0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04],
    'W': [0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A], 'X': [0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11],
    'Y': [0x11, 0x11, 0x0A, 0x04, 0x04, 0x04, 0x04], 'Z': [0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F],
    '0': [0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E], '1': [0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E],
    '2': [0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F], '3': [0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E],
    '4': [0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02], '5': [0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E],
    '6': [0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E], '7': [0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08],
    '8': [0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E], '9': [0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C],
    ' ': [0] * 7, '.': [0, 0, 0, 0, 0, 0x0C, 0x0C], '-': [0, 0, 0, 0x1F, 0, 0, 0],
    ':': [0, 0x0C, 0x0C, 0, 0x0C, 0x0C, 0], '/': [0x01, 0x01, 0x02, 0x04, 0x08, 0x10, 0x10],
    '!': [0x04, 0x04, 0x04, 0x04, 0x04, 0, 0x04], "'": [0x04, 0x04, 0x08, 0, 0, 0, 0],
}


class Canvas:
    def __init__(self, width, height, fill=WHITE):
        self.width, self.height = width, height
        self.pixels = [[fill] * width for _ in range(height)]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def rect(self, x, y, w, h, colour):
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                self.put(xx, yy, colour)

    def frame(self, x, y, w, h, colour, thickness=1):
        self.rect(x, y, w, thickness, colour)
        self.rect(x, y + h - thickness, w, thickness, colour)
        self.rect(x, y, thickness, h, colour)
        self.rect(x + w - thickness, y, thickness, h, colour)

    def disc(self, cx, cy, r, colour):
        for yy in range(cy - r, cy + r + 1):
            for xx in range(cx - r, cx + r + 1):
                if (xx - cx) ** 2 + (yy - cy) ** 2 <= r * r:
                    self.put(xx, yy, colour)

    def text(self, x, y, s, colour, scale=1):
        for i, ch in enumerate(s):
            rows = FONT[ch]
            for ry, bits in enumerate(rows):
                for rx in range(5):
                    if bits & (0x10 >> rx):
                        self.rect(x + (i * 6 + rx) * scale, y + ry * scale, scale, scale, colour)

    def centred_text(self, y, s, colour, scale=1):
        width = (len(s) * 6 - 1) * scale
        self.text((self.width - width) // 2, y, s, colour, scale)


def lzw_codes(indexes, min_code_size):
    """Plain GIF LZW: the code table grows to 4096 entries, then a clear code starts it over."""
    clear, end = 1 << min_code_size, (1 << min_code_size) + 1
    table = {(i,): i for i in range(clear)}
    next_code, width = end + 1, min_code_size + 1
    out = [(clear, width)]
    prefix = ()
    for pixel in indexes:
        candidate = prefix + (pixel,)
        if candidate in table:
            prefix = candidate
            continue
        out.append((table[prefix], width))
        if next_code == 4096:
            out.append((clear, width))
            table = {(i,): i for i in range(clear)}
            next_code, width = end + 1, min_code_size + 1
        else:
            table[candidate] = next_code
            next_code += 1
            if next_code > (1 << width) and width < 12:
                width += 1
        prefix = (pixel,)
    if prefix:
        out.append((table[prefix], width))
    out.append((end, width))
    return out


def pack_codes(codes):
    data, acc, bits = bytearray(), 0, 0
    for code, width in codes:
        acc |= code << bits
        bits += width
        while bits >= 8:
            data.append(acc & 0xFF)
            acc >>= 8
            bits -= 8
    if bits:
        data.append(acc & 0xFF)
    return bytes(data)


def gif_bytes(canvas):
    size_field = 3  # 16 entries
    palette = PALETTE + [(0, 0, 0)] * (16 - len(PALETTE))
    out = bytearray(b'GIF87a')
    out += canvas.width.to_bytes(2, 'little') + canvas.height.to_bytes(2, 'little')
    out += bytes([0x80 | (size_field << 4) | size_field, 0, 0])
    for rgb in palette:
        out += bytes(rgb)
    out += b'\x2c' + bytes(4) + canvas.width.to_bytes(2, 'little') + canvas.height.to_bytes(2, 'little') + b'\x00'
    min_code_size = 4
    out.append(min_code_size)
    data = pack_codes(lzw_codes([p for row in canvas.pixels for p in row], min_code_size))
    for i in range(0, len(data), 255):
        chunk = data[i:i + 255]
        out.append(len(chunk))
        out += chunk
    out += b'\x00\x3b'
    return bytes(out)


# --out DIR writes the pictures elsewhere, so that a test can compare them with the committed ones.
OUT = sys.argv[sys.argv.index('--out') + 1] if '--out' in sys.argv else SITE


def save(canvas, name):
    os.makedirs(os.path.dirname(os.path.join(OUT, name)), exist_ok=True)
    with open(os.path.join(OUT, name), 'wb') as f:
        f.write(gif_bytes(canvas))


def camera(c, x, y, body, lens):
    c.rect(x, y + 4, 30, 18, body)
    c.rect(x + 4, y, 10, 5, body)
    c.disc(x + 15, y + 13, 6, lens)
    c.disc(x + 15, y + 13, 3, body)
    c.rect(x + 30, y + 8, 8, 10, body)


def placeholder(title, lines, accent, symbol):
    """A frame-sized card so that a placeholder takes the frame's place without a jump."""
    c = Canvas(320, 240, PALE)
    c.frame(0, 0, 320, 240, MUTED, 2)
    c.rect(0, 0, 320, 6, accent)
    symbol(c)
    c.centred_text(122, title, INK, 3)
    for i, line in enumerate(lines):
        c.centred_text(160 + i * 16, line, DARK, 2)
    return c


def hourglass(c):
    for i in range(16):
        c.rect(160 - 16 + i, 40 + i * 2, 32 - 2 * i, 2, AMBER)
        c.rect(160 - 1 - i, 72 + i * 2, 2 + 2 * i, 2, AMBER)
    c.rect(140, 36, 40, 4, DARK)
    c.rect(140, 104, 40, 4, DARK)


def stop_sign(c):
    c.disc(160, 72, 32, DARKRED)
    c.rect(142, 68, 36, 8, WHITE)


def broken_link(c):
    c.disc(160, 72, 32, GREY)
    c.text(160 - 8, 72 - 14, '!', WHITE, 4)


def blank_timeline():
    """The timeline's frame and dashes without bars, for a viewer that no longer exists."""
    c = Canvas(90, 16, WHITE)
    c.rect(0, 0, 90, 1, DARK)
    c.rect(0, 1, 1, 14, DARK)
    c.rect(1, 1, 1, 14, BLACK)
    c.rect(88, 1, 1, 14, BLACK)
    c.rect(89, 1, 1, 14, GREY)
    c.rect(2, 1, 86, 1, BLACK)
    c.rect(2, 14, 86, 1, BLACK)
    for x in range(90):
        c.put(x, 15, WHITE if x & 2 else GREY)
    return c


def main():
    wait = placeholder('PLEASE WAIT', ['THE DAY IS LOADING.', 'THE FRAME FOLLOWS SOON.'], AMBER, hourglass)
    save(wait, 'pleasewait.gif')
    save(wait, 'icons/pleasewait.gif')
    save(placeholder('NO MORE FRAMES', ['NOTHING RECORDED', 'FURTHER THIS WAY.'], DARKRED, stop_sign),
         'icons/nomore.gif')
    save(placeholder('VIEWER CLOSED', ['THIS VIEWER EXPIRED.', 'RELOAD THE PAGE.'], GREY, broken_link),
         'icons/invalid.gif')
    save(blank_timeline(), 'icons/blanktime.gif')

    title = Canvas(360, 40, SLATE)
    camera(title, 10, 8, NEARWHITE, SLATE)
    title.text(60, 13, 'VISTREL WEB PLAYBACK', NEARWHITE, 2)
    title.rect(0, 37, 360, 3, AMBER)
    save(title, 'webtitle.gif')

    logo = Canvas(240, 64, WHITE)
    camera(logo, 12, 18, SLATE, WHITE)
    logo.disc(27, 31, 2, RED)
    logo.text(62, 16, 'VISTREL', SLATE, 4)
    logo.text(64, 50, 'WEB PLAYBACK', MUTED, 1)
    save(logo, 'vistrel.gif')

    icon = Canvas(16, 16, SLATE)
    icon.rect(2, 5, 9, 7, NEARWHITE)
    icon.rect(11, 6, 3, 5, NEARWHITE)
    icon.disc(6, 8, 2, SLATE)
    icon.put(6, 8, RED)
    save(icon, 'icons/favicon.gif')


if __name__ == '__main__':
    main()
