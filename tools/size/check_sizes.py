#!/usr/bin/env python3
"""Lists classes with more member functions and functions with more lines
than the house limits allow.

A heuristic, not a parser: comments, strings and preprocessor lines are
blanked, braces are matched, and a brace's kind is read from the text before
it. A class counts the member functions declared or defined in its own body
(nested classes count for themselves; deleted functions and macros do not).
A function's length runs from the line of its name to its closing brace; a function
whose body is nearly all rows of data (a table) is listed apart and allowed.

Usage: tools/size/check_sizes.py [--classes N] [--lines N] [--all] [paths...]
Paths default to platform lib app install tools bench of the tree. Exit code 1
when anything is over the limits (the tree does not pass yet).
"""

import argparse
import os
import re
import sys

SOURCE_EXT = ('.h', '.hpp', '.cpp', '.cc')
KEYWORDS_NOT_FUNCTIONS = {'if', 'for', 'while', 'switch', 'catch', 'return', 'sizeof', 'decltype',
                          'static_assert', 'alignas', 'alignof', 'noexcept', 'requires', 'throw'}


def blank(text):
    """Comments, string and char literals and preprocessor lines become spaces (newlines kept)."""
    out = []
    i, n = 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if line_start and c == '#':
            # a preprocessor line with its continuations
            while i < n and text[i] != '\n':
                if text[i] == '\\' and i + 1 < n and text[i + 1] == '\n':
                    out.append(' \n')
                    i += 2
                    continue
                out.append(' ')
                i += 1
            continue
        if c == '/' and text.startswith('//', i):
            while i < n and text[i] != '\n':
                out.append(' ')
                i += 1
            continue
        if c == '/' and text.startswith('/*', i):
            j = text.find('*/', i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r'[^\n]', ' ', text[i:j]))
            i = j
            continue
        if c == 'R' and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == '_')):
            m = re.match(r'R"([^(\s]*)\(', text[i:])
            if m:
                end = text.find(')' + m.group(1) + '"', i)
                end = n if end < 0 else end + len(m.group(1)) + 2
                out.append('""' + re.sub(r'[^\n]', ' ', text[i + 2:end]))
                i = end
                continue
        if c in '"\'':
            if c == "'" and re.search(r'(?<![\w.])\d[\w.]*$', text[max(0, i - 40):i]) and i + 1 < n and \
                    text[i + 1].isalnum():
                out.append(' ')  # digit separator
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != '\n':
                j += 2 if text[j] == '\\' else 1
            out.append(c + ' ' * (min(j, n) - i - 1) + c)
            i = j + 1
            line_start = False
            continue
        out.append(c)
        if c == '\n':
            line_start = True
        elif not c.isspace():
            line_start = False
        i += 1
    return ''.join(out)


def top_level_paren(head):
    """Index of the first '(' outside <...> and (...), or -1."""
    angle = 0
    for i, c in enumerate(head):
        if c == '<':
            if re.search(r'operator\s*<*$', head[:i]):
                continue
            angle += 1
        elif c == '>' and angle > 0 and not head[:i].endswith('-'):
            angle -= 1
        elif c == '(' and angle == 0:
            return i
    return -1


def function_name(head):
    """The function a declaration head names, or None for a data member or other statement."""
    head = head.strip()
    if not head:
        return None
    head = re.sub(r'^(template\s*<.*?>\s*)+', '', head, flags=re.S)
    head = re.sub(r'\[\[.*?\]\]', ' ', head, flags=re.S).strip()
    if re.match(r'(using|typedef|friend|static_assert|namespace|enum|return|goto|case|default)\b', head):
        return None
    if re.match(r'(public|private|protected|signals|Q_SIGNALS|slots|Q_SLOTS)\b\s*:', head):
        head = head.split(':', 1)[1].strip()
    p = top_level_paren(head)
    if p < 0:
        return None
    before = head[:p].rstrip()
    if '=' in re.sub(r'operator\s*(==|!=|<=|>=|\+=|-=|\*=|/=|%=|&=|\|=|\^=|<<=|>>=|=)', 'operator', before):
        return None  # an initialised data member
    after = head[p + 1:].lstrip()
    if after.startswith('*') or after.startswith('&') or after.startswith('^'):
        return None  # a pointer to a function
    m = re.search(r'(operator\s*(\(\)|\[\]|[^\w\s(]+|\w[\w\s:<>*&]*)|~?[A-Za-z_]\w*)\s*$', before)
    if not m:
        return None
    name = m.group(1)
    if name in KEYWORDS_NOT_FUNCTIONS:
        return None
    if re.fullmatch(r'[A-Z][A-Z0-9_]*', name) and not re.search(r'\w\s+' + name + r'$', before):
        return None  # a macro such as Q_OBJECT or Q_PROPERTY(...)
    if re.search(r'=\s*delete\s*$', head):
        return None
    return name


DATA_ROW = re.compile(r'^(\{.*\}|"\s*"|[\w:]+)\s*,?$')


def is_data_table(body):
    """A function that is nothing but a table: nearly every line of its body a row of data
    (a braced initialiser, a string or a name, each with its comma)."""
    lines = [l.strip() for l in body.split('\n') if l.strip()]
    rows = sum(1 for l in lines if DATA_ROW.match(l))
    return len(lines) > 0 and rows >= 0.9 * len(lines)


class Scope:
    def __init__(self, kind, name, line, start):
        self.kind = kind  # 'class', 'function', 'namespace', 'block', 'other'
        self.name = name
        self.line = line
        self.start = start
        self.members = 0


def scan(path, rel, classes, functions, tables):
    try:
        with open(path, encoding='utf-8', errors='replace') as f:
            text = blank(f.read())
    except OSError:
        return
    stack = []
    stmt_start = 0
    line = 1
    line_at = [0]
    for i, c in enumerate(text):
        if c == '\n':
            line_at.append(i + 1)

    def line_of(pos):
        lo, hi = 0, len(line_at) - 1
        while lo < hi:
            mid = (lo + hi + 1) // 2
            if line_at[mid] <= pos:
                lo = mid
            else:
                hi = mid - 1
        return lo + 1

    def in_function():
        return any(s.kind == 'function' for s in stack)

    def current_class():
        return stack[-1] if stack and stack[-1].kind == 'class' else None

    def count_member(head):
        cls = current_class()
        if cls is not None and function_name(head):
            cls.members += 1

    paren = 0
    for i, c in enumerate(text):
        if c == '(':
            paren += 1
        elif c == ')':
            paren = max(0, paren - 1)
        elif c == ';' and paren == 0:
            if not in_function():
                count_member(text[stmt_start:i])
            stmt_start = i + 1
        elif c == '{':
            head = text[stmt_start:i]
            h = ' '.join(head.split())
            if in_function() or paren > 0:
                stack.append(Scope('block', '', 0, i))
            elif re.match(r'(template\s*<.*>\s*)?(class|struct|union)\b', h) and top_level_paren(
                    re.sub(r'^(template\s*<.*?>\s*)', '', h)) < 0 or re.match(
                        r'(typedef\s+)?(class|struct|union)\b[^(]*$', h):
                m = re.match(r'(?:template\s*<.*>\s*)?(?:typedef\s+)?(?:class|struct|union)\s+'
                             r'(?:\[\[.*?\]\]\s*)?(?:alignas\s*\(.*?\)\s*)?(?:[A-Z_]+_EXPORT\s+)?([\w:]+)?', h)
                name = m.group(1) if m and m.group(1) else '(anonymous)'
                if name in ('final',):
                    name = '(anonymous)'
                outer = [s.name for s in stack if s.kind == 'class']
                full = '::'.join(outer + [name])
                stack.append(Scope('class', full, line_of(i), i))
            elif re.match(r'(inline\s+)?namespace\b', h) or re.match(r'extern\s*""', h):
                stack.append(Scope('namespace', '', 0, i))
            elif re.match(r'(enum)\b', h) or h.endswith('=') or h.endswith(']') and not ')' in h:
                stack.append(Scope('other', '', 0, i))
            else:
                name = function_name(re.split(r'\)\s*:(?!:)', head)[0] + ')' if re.search(r'\)\s*:(?!:)', head)
                                     else head)
                if name:
                    count_member(head)
                    start_line = line_of(stmt_start + len(head) - len(head.lstrip()))
                    stack.append(Scope('function', name, start_line, i))
                else:
                    stack.append(Scope('other', '', 0, i))
            stmt_start = i + 1
        elif c == '}':
            if stack:
                s = stack.pop()
                end_line = line_of(i)
                if s.kind == 'class':
                    classes.append((s.members, rel, s.line, s.name))
                elif s.kind == 'function':
                    owner = [x.name for x in stack if x.kind == 'class']
                    entry = (end_line - s.line + 1, rel, s.line, '::'.join(owner + [s.name]))
                    (tables if is_data_table(text[s.start + 1:i]) else functions).append(entry)
            stmt_start = i + 1


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument('--classes', type=int, default=60, help='most member functions of a class (60)')
    ap.add_argument('--lines', type=int, default=150, help='most lines of a function (150)')
    ap.add_argument('--all', action='store_true', help='list every class and function, not only those over')
    ap.add_argument('--root', default=os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
    ap.add_argument('paths', nargs='*')
    args = ap.parse_args()
    root = os.path.normpath(args.root)
    paths = args.paths or [os.path.join(root, p) for p in ('platform', 'lib', 'app', 'install', 'tools', 'bench')]
    classes, functions, tables = [], [], []
    for p in paths:
        if os.path.isfile(p):
            files = [p]
        else:
            files = []
            for d, _, names in os.walk(p):
                files += [os.path.join(d, n) for n in names if n.endswith(SOURCE_EXT)]
        for f in sorted(files):
            scan(f, os.path.relpath(f, root), classes, functions, tables)
    big_classes = sorted((c for c in classes if args.all or c[0] > args.classes), key=lambda c: (-c[0], c[1], c[2]))
    long_functions = sorted((f for f in functions if args.all or f[0] > args.lines), key=lambda f: (-f[0], f[1], f[2]))
    print(f'Classes over {args.classes} member functions: {sum(1 for c in classes if c[0] > args.classes)}')
    for n, rel, line, name in big_classes:
        print(f'  {n:4d}  {name}  {rel}:{line}')
    print(f'Functions over {args.lines} lines: {sum(1 for f in functions if f[0] > args.lines)}')
    for n, rel, line, name in long_functions:
        print(f'  {n:4d}  {name}  {rel}:{line}')
    long_tables = sorted((f for f in tables if f[0] > args.lines), key=lambda f: (-f[0], f[1], f[2]))
    if long_tables:
        print(f'Data tables over {args.lines} lines (allowed): {len(long_tables)}')
        for n, rel, line, name in long_tables:
            print(f'  {n:4d}  {name}  {rel}:{line}')
    over = any(c[0] > args.classes for c in classes) or any(f[0] > args.lines for f in functions)
    return 1 if over else 0


if __name__ == '__main__':
    sys.exit(main())
