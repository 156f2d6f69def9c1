#!/usr/bin/env python3
"""Renders the SVG pictures of res/ into the PNG files the program loads (Qt
here has no SVG module), and a contact sheet of all command pictures.
Uses the system's librsvg and cairo through ctypes; nothing to install.

  python3 tools/icons/make_svgs.py   # after editing a picture
  python3 tools/icons/render.py [contact-sheet.png]
"""
import ctypes, ctypes.util, glob, os, sys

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
    render(start, os.path.join(PICS, 'startup.png'), 256, 156, 0.5)
    render(start, os.path.join(PICS, 'startup-large.png'), 1024, 624, 2)
    if len(sys.argv) > 1:
        contact_sheet(sys.argv[1])


if __name__ == '__main__':
    main()
