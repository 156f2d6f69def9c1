#!/usr/bin/env python3
# Draws the small button bitmaps of the value dialogs and the folder button
# ("APPLY", "CANCEL", "DOWN" with U up, D down, F focused, X disabled) as PNG.
import struct, zlib, os

W, H = 22, 20

def png(path, pixels):
    raw = b''.join(b'\x00' + b''.join(struct.pack('BBBB', *p) for p in row) for row in pixels)
    def chunk(tag, data):
        c = struct.pack('>I', len(data)) + tag + data
        return c + struct.pack('>I', zlib.crc32(tag + data) & 0xffffffff)
    data = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', W, H, 8, 6, 0, 0, 0))
    data += chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b'')
    with open(path, 'wb') as f:
        f.write(data)

FACE, LIGHT, SHADOW, DARK = (236, 233, 216, 255), (255, 255, 255, 255), (160, 160, 160, 255), (64, 64, 64, 255)

def button(state):
    px = [[FACE for _ in range(W)] for _ in range(H)]
    pressed = state == 'D'
    tl, br = (SHADOW, LIGHT) if pressed else (LIGHT, DARK)
    for x in range(W):
        px[0][x] = tl; px[H - 1][x] = br
    for y in range(H):
        px[y][0] = tl; px[y][W - 1] = br
    if not pressed:
        for x in range(1, W - 1):
            px[H - 2][x] = SHADOW
        for y in range(1, H - 1):
            px[y][W - 2] = SHADOW
    if state == 'F':  # dotted focus frame
        for x in range(3, W - 3, 2):
            px[3][x] = DARK; px[H - 4][x] = DARK
        for y in range(3, H - 3, 2):
            px[y][3] = DARK; px[y][W - 4] = DARK
    return px

def dot(px, x, y, colour, off):
    x += off; y += off
    if 0 <= x < W and 0 <= y < H:
        px[y][x] = colour

def draw_check(px, colour, off):
    pts = [(6, 10), (7, 11), (8, 12), (9, 13), (10, 12), (11, 11), (12, 10), (13, 9), (14, 8), (15, 7), (16, 6)]
    for (x, y) in pts:
        for d in (-1, 0, 1):
            dot(px, x, y + d, colour, off)

def draw_cross(px, colour, off):
    for i in range(9):
        for d in (0, 1):
            dot(px, 6 + i + d, 5 + i, colour, off)
            dot(px, 15 - i + d, 5 + i, colour, off)

def draw_down(px, colour, off):
    for row in range(5):
        for x in range(7 + row, 16 - row):
            dot(px, x, 8 + row, colour, off)

GREEN, RED, BLACK, GREY = (0, 128, 0, 255), (192, 0, 0, 255), (0, 0, 0, 255), (150, 150, 150, 255)
here = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'res', 'shell', 'bitmaps')
for name, draw, colour, states in (('APPLY', draw_check, GREEN, 'UDFX'), ('CANCEL', draw_cross, RED, 'UDF'),
                                   ('DOWN', draw_down, BLACK, 'UDFX')):
    for s in states:
        px = button(s)
        draw(px, GREY if s == 'X' else colour, 1 if s == 'D' else 0)
        png(os.path.join(here, f'{name.lower()}{s.lower()}.png'), px)
