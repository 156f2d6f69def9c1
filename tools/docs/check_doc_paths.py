#!/usr/bin/env python3
"""Every file name the docs mention exists in the tree.

Scans docs/*.md and docs/subsystems/*.md for names that look like files (a
name with a known extension, with or without folders) and reports each one no
file of the tree answers to. A name with folders matches a path that ends in
it (docs write "document/Services.h" for app/document/Services.h); a bare name
matches any file of that name. Exit status 1 when a name is missing.
"""

import argparse
import os
import re
import sys

EXTENSIONS = ("cpp", "h", "md", "py", "sh", "txt", "cmake", "json", "xml", "ui", "rc", "qrc", "svg", "csv")
NAME = re.compile(r"(?<![\w./-])((?:[\w.-]+/)*[\w-]+(?:\.[\w-]+)*\.(?:%s))(?![\w/])" % "|".join(EXTENSIONS))
SKIP_DIRS = {".git", "build", "node_modules"}
# Names of files the build or an installation makes, or that lie outside the
# tree (Qt's headers, the shared design notes): the docs may name them.
NOT_IN_TREE = re.compile(
    r"(^|/)(StringIds\.h|ResourceIds\.h|stringids/\w+\.h|mocs_compilation\.cpp|moc_\w+\.cpp|CMakeCache\.txt"
    r"|installed-files\.txt|mime/packages/zor2020\.xml|qarraydataops\.h)$|^\.\./shared/"
)


def tree_files(root):
    files = []
    for folder, dirs, names in os.walk(root):
        dirs[:] = [d for d in dirs if d not in SKIP_DIRS and not d.startswith("build")]
        rel = os.path.relpath(folder, root)
        for name in names:
            files.append(name if rel == "." else rel.replace(os.sep, "/") + "/" + name)
    return files


def doc_files(root):
    docs = []
    for sub in ("docs", "docs/subsystems"):
        folder = os.path.join(root, sub)
        if os.path.isdir(folder):
            docs += sorted(os.path.join(folder, n) for n in os.listdir(folder) if n.endswith(".md"))
    return docs


def mentioned_names(text):
    for match in NAME.finditer(text):
        name = match.group(1)
        # A pattern ("*.zor", "<Kind>View.cpp", "a|b.txt") or a URL is not a file of the tree.
        start = match.start(1)
        if text[max(0, start - 1) : start] in ("*", ">", "|") or "://" in text[max(0, start - 8) : start]:
            continue
        if NOT_IN_TREE.search(name):
            continue
        yield name


def missing_names(root):
    files = tree_files(root)
    suffixes = set()
    for path in files:
        parts = path.split("/")
        for i in range(len(parts)):
            suffixes.add("/".join(parts[i:]))
    missing = []
    for doc in doc_files(root):
        with open(doc, encoding="utf-8") as f:
            example = False
            for number, line in enumerate(f, 1):
                # A fenced block is an example, which may name files it makes up.
                if line.lstrip().startswith("```"):
                    example = not example
                    continue
                if example:
                    continue
                for name in mentioned_names(line):
                    if name.strip("./") not in suffixes:
                        missing.append((os.path.relpath(doc, root), number, name))
    return missing


def self_test():
    names = list(
        mentioned_names(
            "see `app/document/Services.h`, FileUpgrade.cpp and *.zor, <Kind>View.cpp, a|b.txt,"
            " build/generated/StringIds.h, not https://x.org/a.txt"
        )
    )
    assert names == ["app/document/Services.h", "FileUpgrade.cpp"], names
    return 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", default=os.path.join(os.path.dirname(__file__), "..", ".."))
    parser.add_argument("--self-test", action="store_true")
    args = parser.parse_args()
    if args.self_test:
        return self_test()
    missing = missing_names(os.path.abspath(args.root))
    for doc, number, name in missing:
        print("%s:%d: %s names no file of the tree" % (doc, number, name))
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
