#!/usr/bin/env python3
"""Fails when core code includes a widget, Qt Gui or print-support header.

Core code is every file of app/ outside a ui/ folder (app/program excepted: it
is the executable), and the core folders of platform/ and lib/ as their
CMakeLists.txt list them (--core platform/dao ...), again outside ui/ folders.
Forbidden there:
  - an angle include of a Qt Gui, Widgets or PrintSupport header, by module
    (<QtWidgets/QWidget>, <QtGui>) or by class name (<QPainter>); the class
    names are read from the Qt include root (--qt-include-root);
  - a quoted include that resolves to a UI file (a ui/ folder, or a UI folder
    of platform/ and lib/: --ui platform/print ...).
Prints one line per finding (file:line: include) and exits 1; exits 0 when
core code is clean.

Usage: check_core_includes.py ROOT --qt-include-root DIR --core DIR... --ui DIR...
       check_core_includes.py --self-test
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCE_EXT = ('.h', '.cpp', '.hpp', '.inl')
UI_MODULES = ('QtGui', 'QtWidgets', 'QtPrintSupport', 'QtOpenGL', 'QtOpenGLWidgets', 'QtSvg', 'QtSvgWidgets')


def ui_header_names(qt_root):
    """Class and file names of the UI modules' headers (QWidget, qpainter.h, ...)."""
    names = set()
    core_names = set()
    if qt_root:
        for module in UI_MODULES:
            d = os.path.join(qt_root, module)
            if os.path.isdir(d):
                names.update(os.listdir(d))
        for module in ('QtCore', 'QtNetwork'):
            d = os.path.join(qt_root, module)
            if os.path.isdir(d):
                core_names.update(os.listdir(d))
    return names - core_names


def parse_args(argv):
    opts = {'root': None, 'qt': None, 'core': [], 'ui': []}
    key = None
    for a in argv[1:]:
        if a == '--qt-include-root':
            key = 'qt'
        elif a == '--core':
            key = 'core'
        elif a == '--ui':
            key = 'ui'
        elif a.startswith('--'):
            key = None
        elif key == 'qt':
            opts['qt'], key = a, None
        elif key in ('core', 'ui'):
            opts[key].append(a.strip('/'))
        else:
            opts['root'] = a
    return opts


def is_ui(rel, ui_dirs):
    parts = rel.split('/')
    return 'ui' in parts[:-1] or any(rel.startswith(d + '/') for d in ui_dirs)


def is_core(rel, core_dirs, ui_dirs):
    if is_ui(rel, ui_dirs):
        return False
    if rel.startswith('app/'):
        return not rel.startswith('app/program/')
    return any(rel.startswith(d + '/') for d in core_dirs)


def resolve(root, including, name):
    """The file a quoted include names: beside the including file first, then the include roots."""
    candidates = [os.path.join(os.path.dirname(including), name)]
    for base in ('app', 'lib', 'platform'):
        candidates.append(os.path.join(root, base, name))
    for c in candidates:
        if os.path.isfile(c):
            return os.path.normpath(c)
    return None


def findings(root, opts):
    names = ui_header_names(opts['qt'])
    result = []
    for top in ('app', 'lib', 'platform'):
        for dirpath, dirnames, filenames in os.walk(os.path.join(root, top)):
            dirnames.sort()
            for fn in sorted(filenames):
                if not fn.endswith(SOURCE_EXT):
                    continue
                path = os.path.join(dirpath, fn)
                rel = os.path.relpath(path, root).replace(os.sep, '/')
                if not is_core(rel, opts['core'], opts['ui']):
                    continue
                with open(path, encoding='utf-8', errors='replace') as f:
                    for no, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        kind, name = m.groups()
                        bad = False
                        if kind == '<':
                            bad = name.split('/')[0] in UI_MODULES or name in names
                        else:
                            target = resolve(root, path, name)
                            if target is not None:
                                trel = os.path.relpath(target, root).replace(os.sep, '/')
                                bad = is_ui(trel, opts['ui'])
                        if bad:
                            result.append(f'{rel}:{no}: {line.strip()}')
    return result


def self_test():
    """The check on a small tree with probe files: each forbidden include is named, the rest passes."""
    import contextlib
    import io
    import tempfile

    def make(files):
        root = tempfile.mkdtemp(prefix='coreinc-')
        for path, text in files.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, 'w', encoding='utf-8') as f:
                f.write(text)
        return root

    qt = make({'QtCore/QString': '', 'QtCore/qstring.h': '', 'QtGui/QPainter': '', 'QtGui/qpainter.h': '',
               'QtWidgets/QWidget': '', 'QtPrintSupport/QPrinter': ''})
    tree = make({
        'platform/dao/Probe.cpp': '#include <QtWidgets/QWidget>\n#include <QString>\n',
        'platform/ui/Window.h': '#include <QWidget>\n',
        'platform/print/DC.h': '#include <QPrinter>\n',
        'lib/foundation/sets/Probe.h': '#include "print/DC.h"\n#include "dao/Probe.h"\n',
        'platform/dao/Probe.h': '#pragma once\n',
        'app/games/Probe.cpp': '// #include <QWidget> in a comment is no include\n'
                               '#include <QPainter>\n#include "games/ui/View.h"\n#include  <QtGui>\n'
                               '#include <QtCore/qstring.h>\n#include "Missing.h"\n',
        'app/games/ui/View.h': '#include <QWidget>\n#include <QPainter>\n',
        'app/games/ui/View.cpp': '#include "ui/Window.h"\n',
        'app/program/main.cpp': '#include <QApplication>\n#include "games/ui/View.h"\n',
        'lib/graphics/ui/Tracker.h': '#include <QPainter>\n',
    })
    args = ['check', tree, '--qt-include-root', qt, '--core', 'platform/dao', 'lib/foundation/sets',
            'lib/graphics', '--ui', 'platform/ui', 'platform/print']
    out = io.StringIO()
    with contextlib.redirect_stdout(out):
        code = main(args)
    text = out.getvalue()
    expected = ['app/games/Probe.cpp:2: #include <QPainter>',
                'app/games/Probe.cpp:3: #include "games/ui/View.h"',
                'app/games/Probe.cpp:4: #include  <QtGui>',
                'lib/foundation/sets/Probe.h:1: #include "print/DC.h"',
                'platform/dao/Probe.cpp:1: #include <QtWidgets/QWidget>']
    failures = []
    reported = [ln for ln in text.splitlines() if ': #include' in ln]
    if reported != expected:
        failures.append('probe findings differ:\n  got:      ' + '\n            '.join(reported) +
                        '\n  expected: ' + '\n            '.join(expected))
    if code != 1:
        failures.append(f'the probe tree gave exit code {code}')
    for probe in ('platform/dao/Probe.cpp', 'app/games/Probe.cpp', 'lib/foundation/sets/Probe.h'):
        os.remove(os.path.join(tree, probe))
    out = io.StringIO()
    with contextlib.redirect_stdout(out):
        code = main(args)
    if code != 0:
        failures.append('the tree without the probes failed:\n' + out.getvalue())
    for f in failures:
        print('self-test: ' + f)
    print('self-test: ' + ('1 failed' if failures else 'passed'))
    return 1 if failures else 0


def main(argv):
    if '--self-test' in argv:
        return self_test()
    opts = parse_args(argv)
    root = os.path.abspath(opts['root'] or os.path.join(os.path.dirname(__file__), '..', '..'))
    if opts['qt'] and not os.path.isdir(os.path.join(opts['qt'], 'QtCore')):
        print(f'no QtCore below the Qt include root {opts["qt"]}')
        return 2
    found = findings(root, opts)
    for f in found:
        print(f)
    if found:
        print(f'{len(found)} widget, Qt Gui or UI include(s) in core code: core code asks the user through '
              'port/UiPort.h and draws through canvas/Canvas.h (docs/ARCHITECTURE.md, "Layers and targets")')
        return 1
    print('Core code includes no widget, Qt Gui or UI header.')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
