#!/usr/bin/env python3
"""Checks that the folder-level include graphs of app/ and lib/ have no cycle.

Nodes: app/<top folder> for the program's code; lib/foundation/<folder>,
lib/matchadmin and platform/<folder> for the libraries. An edge A -> B means a
file in A includes a header in B. Prints every cycle found with one include
line per edge and exits 1; exits 0 when both graphs are acyclic.

Usage: check_layers.py [source root] [--graph | --self-test]
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCE_EXT = ('.h', '.cpp', '.hpp', '.inl')


def node_of(root, path):
    rel = os.path.relpath(path, root).split(os.sep)
    if rel[0] == 'app' and len(rel) > 2:
        return 'app/' + rel[1]
    if rel[0] == 'lib' and len(rel) > 2:
        if rel[1] == 'foundation' and len(rel) > 3:
            return 'lib/foundation/' + rel[2]
        if rel[1] != 'foundation':
            return 'lib/' + rel[1]
    if rel[0] == 'platform' and len(rel) > 2:
        return 'platform/' + rel[1]
    return None


def resolve(root, including, name):
    """The file an include names: beside the including file first, then the include roots."""
    candidates = [os.path.join(os.path.dirname(including), name)]
    for base in ('app', 'lib', 'platform'):
        candidates.append(os.path.join(root, base, name))
    for c in candidates:
        if os.path.isfile(c):
            return os.path.normpath(c)
    return None


def collect_edges(root):
    """{(from, to): (file, line number, line)} with the first include that makes each edge."""
    edges = {}
    for top in ('app', 'lib', 'platform'):
        for dirpath, dirnames, filenames in os.walk(os.path.join(root, top)):
            dirnames.sort()
            for fn in sorted(filenames):
                if not fn.endswith(SOURCE_EXT):
                    continue
                path = os.path.join(dirpath, fn)
                src = node_of(root, path)
                if src is None:
                    continue
                with open(path, encoding='utf-8', errors='replace') as f:
                    for no, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        target = resolve(root, path, m.group(1))
                        if target is None:
                            continue
                        dst = node_of(root, target)
                        if dst is None or dst == src:
                            continue
                        edges.setdefault((src, dst), (os.path.relpath(path, root), no, line.strip()))
    return edges


def strongly_connected(nodes, succ):
    """Tarjan's algorithm; returns the components with more than one node."""
    index, low, stack, on_stack, result = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in succ.get(v, ()):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            comp = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                comp.append(w)
                if w == v:
                    break
            if len(comp) > 1:
                result.append(sorted(comp))

    for v in sorted(nodes):
        if v not in index:
            visit(v)
    return result


def shortest_cycle(start, comp, succ):
    """A shortest path start -> ... -> start inside comp (breadth first)."""
    members = set(comp)
    prev = {start: None}
    queue = [start]
    while queue:
        v = queue.pop(0)
        for w in succ.get(v, ()):
            if w == start:
                path = [v]
                while prev[path[-1]] is not None:
                    path.append(prev[path[-1]])
                path.reverse()
                return path + [start]
            if w in members and w not in prev:
                prev[w] = v
                queue.append(w)
    return [start]


def check(name, edges, prefixes):
    sub = {k: v for k, v in edges.items() if k[0].startswith(prefixes) and k[1].startswith(prefixes)}
    succ = {}
    nodes = set()
    for (a, b) in sub:
        succ.setdefault(a, []).append(b)
        nodes.update((a, b))
    for v in succ.values():
        v.sort()
    failed = False
    for comp in strongly_connected(nodes, succ):
        failed = True
        print(f'{name}: include cycle among {", ".join(comp)}')
        # One cycle per member, so that every edge that keeps the knot tied shows up.
        shown = set()
        for start in comp:
            cycle = shortest_cycle(start, comp, succ)
            key = frozenset(zip(cycle, cycle[1:]))
            if key in shown:
                continue
            shown.add(key)
            print('  cycle: ' + ' -> '.join(cycle))
            for a, b in zip(cycle, cycle[1:]):
                f, no, line = sub[(a, b)]
                print(f'    {a} -> {b}: {f}:{no}: {line}')
    return not failed


def self_test():
    """The check on small trees made for it: a cycle is found and named, a clean tree passes."""
    import contextlib
    import io
    import tempfile

    def make(files):
        root = tempfile.mkdtemp(prefix='layers-')
        for path, text in files.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, 'w', encoding='utf-8') as f:
                f.write(text)
        return root

    def run(root):
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            code = main(['check_layers.py', root])
        return code, out.getvalue()

    failures = []
    cyclic = make({
        'app/kit/ui/View.h': '#include "games/Rules.h"\n',
        'app/games/Rules.h': '#pragma once\n#include "Helper.h"\n',
        'app/games/Helper.h': '#include "shell/Frame.h"\n',
        'app/shell/Frame.h': '#include "kit/ui/View.h"\n',
        'lib/foundation/sets/Set.h': '#include "foundation/vocab/Kinds.h"\n',
        'lib/foundation/vocab/Kinds.h': '#include "dao/Db.h"\n',
        'platform/dao/Db.h': '#include "foundation/sets/Set.h"\n',
    })
    code, text = run(cyclic)
    for expected in ('app: include cycle among app/games, app/kit, app/shell',
                     'app/games -> app/shell: app/games/Helper.h:1: #include "shell/Frame.h"',
                     'app/kit -> app/games: app/kit/ui/View.h:1: #include "games/Rules.h"',
                     'app/shell -> app/kit: app/shell/Frame.h:1: #include "kit/ui/View.h"',
                     'lib: include cycle among lib/foundation/sets, lib/foundation/vocab, platform/dao',
                     'platform/dao -> lib/foundation/sets: platform/dao/Db.h:1: #include "foundation/sets/Set.h"'):
        if expected not in text:
            failures.append(f'missing in the report of a cyclic tree: {expected}')
    if code != 1:
        failures.append(f'a cyclic tree gave exit code {code}')
    clean = make({
        'app/shell/Frame.h': '#include "kit/ui/View.h"\n#include "games/Rules.h"\n',
        'app/games/Rules.h': '#include "kit/ui/View.h"\n#include "foundation/sets/Set.h"\n',
        'app/kit/ui/View.h': '#include "foundation/vocab/Kinds.h"\n#include "Missing.h"\n',
        'lib/foundation/sets/Set.h': '#include "foundation/vocab/Kinds.h"\n',
        'lib/foundation/vocab/Kinds.h': '#pragma once\n',
    })
    code, text = run(clean)
    if code != 0:
        failures.append(f'an acyclic tree failed:\n{text}')
    for f in failures:
        print('self-test: ' + f)
    print('self-test: ' + ('1 failed' if failures else 'passed'))
    return 1 if failures else 0


def main(argv):
    if '--self-test' in argv:
        return self_test()
    args = [a for a in argv[1:] if not a.startswith('--')]
    root = os.path.abspath(args[0] if args else os.path.join(os.path.dirname(__file__), '..', '..'))
    edges = collect_edges(root)
    if '--graph' in argv:
        for (a, b), (f, no, line) in sorted(edges.items()):
            print(f'{a} -> {b}   ({f}:{no})')
        return 0
    ok = check('app', edges, ('app/',))
    ok = check('lib', edges, ('lib/', 'platform/')) and ok
    if ok:
        print('Include graphs of app/ and lib/ have no cycle.')
    return 0 if ok else 1


if __name__ == '__main__':
    sys.exit(main(sys.argv))
