#!/usr/bin/env python3
"""Renders the SVG pictures of res/ into the PNG files the program loads (Qt
here has no SVG module), the start-up picture into a binary PPM (read without
unpacking at every start), and a contact sheet of all command pictures.
Uses the system's librsvg and cairo through ctypes; nothing to install.

  python3 tools/icons/make_svgs.py   # after editing a picture
  python3 tools/icons/render.py [contact-sheet.png]
"""
import ctypes, ctypes.util, glob, os, struct, sys, tempfile, zlib

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
ICONS = os.path.join(ROOT, 'res', 'icons')
PICS = os.path.join(ROOT, 'res', 'pictures')

rsvg = ctypes.CDLL('librsvg-2.so.2')
cairo = ctypes.CDLL('libcairo.so.2')
gobject = ctypes.CDLL('libgobject-2.0.so.0')
for fn, res in [('rsvg_handle_new_from_file', ctypes.c_void_p), ('cairo_image_surface_create', ctypes.c_void_p),
                ('cairo_create', ctypes.c_void_p)]:
    (rsvg if fn.startswith('rsvg') else cairo).__getattr__(fn).restype = res
rsvg.rsvg_handle_new_from_file.argtypes = [ctypes.c_char_p, ctypes.c_void_p]
rsvg.rsvg_handle_render_cairo.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
cairo.cairo_create.argtypes = [ctypes.c_void_p]
cairo.cairo_scale.argtypes = [ctypes.c_void_p, ctypes.c_double, ctypes.c_double]
cairo.cairo_translate.argtypes = [ctypes.c_void_p, ctypes.c_double, ctypes.c_double]
cairo.cairo_save.argtypes = cairo.cairo_restore.argtypes = [ctypes.c_void_p]
cairo.cairo_surface_write_to_png.argtypes = [ctypes.c_void_p, ctypes.c_char_p]
cairo.cairo_destroy.argtypes = cairo.cairo_surface_destroy.argtypes = [ctypes.c_void_p]
cairo.cairo_set_source_rgb.argtypes = [ctypes.c_void_p, ctypes.c_double, ctypes.c_double, ctypes.c_double]
cairo.cairo_paint.argtypes = [ctypes.c_void_p]
cairo.cairo_rectangle.argtypes = [ctypes.c_void_p] + [ctypes.c_double] * 4
cairo.cairo_fill.argtypes = [ctypes.c_void_p]
cairo.cairo_move_to.argtypes = [ctypes.c_void_p, ctypes.c_double, ctypes.c_double]
cairo.cairo_show_text.argtypes = [ctypes.c_void_p, ctypes.c_char_p]
cairo.cairo_set_font_size.argtypes = [ctypes.c_void_p, ctypes.c_double]
cairo.cairo_select_font_face.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int, ctypes.c_int]
gobject.g_object_unref.argtypes = [ctypes.c_void_p]
FORMAT_ARGB32 = 0


def draw(cr, svg, x, y, scale):
    handle = rsvg.rsvg_handle_new_from_file(svg.encode(), None)
    if not handle:
        sys.exit(f'cannot read {svg}')
    cairo.cairo_save(cr)
    cairo.cairo_translate(cr, x, y)
    cairo.cairo_scale(cr, scale, scale)
    rsvg.rsvg_handle_render_cairo(handle, cr)
    cairo.cairo_restore(cr)
    gobject.g_object_unref(handle)


def render(svg, png, width, height, scale):
    surface = cairo.cairo_image_surface_create(FORMAT_ARGB32, width, height)
    cr = cairo.cairo_create(surface)
    draw(cr, svg, 0, 0, scale)
    cairo.cairo_surface_write_to_png(surface, png.encode())
    cairo.cairo_destroy(cr)
    cairo.cairo_surface_destroy(surface)


def png_pixels(path):
    """Width, height and rows of (r, g, b) bytes of an 8-bit RGB or RGBA PNG as cairo writes it."""
    data = open(path, 'rb').read()
    pos, idat = 8, b''
    while pos < len(data):
        size, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + size]
        pos += 12 + size
        if kind == b'IHDR':
            width, height, depth, colour, _, _, interlace = struct.unpack('>IIBBBBB', body)
        elif kind == b'IDAT':
            idat += body
    if depth != 8 or colour not in (2, 6) or interlace:
        sys.exit(f'{path}: not an 8-bit RGB(A) PNG')
    bpp = 3 if colour == 2 else 4
    raw, stride, rows, prev, at = zlib.decompress(idat), width * bpp, [], bytearray(width * bpp), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            a, b = (line[i - bpp] if i >= bpp else 0), prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        if bpp == 4 and any(line[3::4][x] != 255 for x in range(width)):
            sys.exit(f'{path}: the picture is not opaque')
        rows.append(bytes(v for x in range(width) for v in line[x * bpp:x * bpp + 3]))
        prev = line
    return width, height, rows


def write_ppm(path, width, height, rows):
    """A binary PPM (P6, top-down, RGB) of the rows: Qt reads it in half the time of a 24-bit BMP."""
    with open(path, 'wb') as f:
        f.write(b'P6\n%d %d\n255\n' % (width, height) + b''.join(rows))


def render_ppm(svg, ppm, width, height, scale):
    with tempfile.TemporaryDirectory() as tmp:
        png = os.path.join(tmp, 'picture.png')
        render(svg, png, width, height, scale)
        write_ppm(ppm, *png_pixels(png))


def contact_sheet(path):
    icons = sorted(glob.glob(os.path.join(ICONS, 'cmd-*.svg')))
    cols, cell_w, cell_h = 6, 150, 64
    rows = (len(icons) + cols - 1) // cols
    surface = cairo.cairo_image_surface_create(FORMAT_ARGB32, cols * cell_w, rows * cell_h + 200)
    cr = cairo.cairo_create(surface)
    cairo.cairo_set_source_rgb(cr, 0.94, 0.94, 0.94)
    cairo.cairo_paint(cr)
    cairo.cairo_select_font_face(cr, b'DejaVu Sans', 0, 0)
    cairo.cairo_set_font_size(cr, 11)
    for i, svg in enumerate(icons):
        x, y = (i % cols) * cell_w + 8, (i // cols) * cell_h + 8
        draw(cr, svg, x, y, 1)           # as on the toolbar
        draw(cr, svg, x + 24, y, 2)      # twice the size
        cairo.cairo_set_source_rgb(cr, 0.2, 0.2, 0.2)
        cairo.cairo_move_to(cr, x + 62, y + 20)
        cairo.cairo_show_text(cr, os.path.basename(svg)[4:-4].encode())
    top = rows * cell_h + 8
    draw(cr, os.path.join(ICONS, 'zor.svg'), 8, top, 1)
    draw(cr, os.path.join(PICS, 'startup.svg'), 90, top, 0.5)
    draw(cr, os.path.join(PICS, 'startup.svg'), 360, top, 0.5 * 0.5)
    cairo.cairo_surface_write_to_png(surface, path.encode())
    cairo.cairo_destroy(cr)
    cairo.cairo_surface_destroy(surface)


def main():
    png = os.path.join(ICONS, 'png')
    os.makedirs(png, exist_ok=True)
    for svg in sorted(glob.glob(os.path.join(ICONS, 'cmd-*.svg'))):
        name = os.path.basename(svg)[:-4]
        render(svg, os.path.join(png, name + '.png'), 16, 16, 1)
        render(svg, os.path.join(png, name + '@2x.png'), 32, 32, 2)
    app = os.path.join(ICONS, 'zor.svg')
    for size in (16, 32, 48, 256):
        render(app, os.path.join(png, f'zor-{size}.png'), size, size, size / 64)
    start = os.path.join(PICS, 'startup.svg')
    render_ppm(start, os.path.join(PICS, 'startup.ppm'), 256, 156, 0.5)
    render(start, os.path.join(PICS, 'startup-large.png'), 1024, 624, 2)
    if len(sys.argv) > 1:
        contact_sheet(sys.argv[1])


if __name__ == '__main__':
    main()
