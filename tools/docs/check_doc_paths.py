#!/usr/bin/env python3
"""Every file name and every code name the docs mention exists in the tree.

Scans README.md, docs/*.md and docs/subsystems/*.md for names that look like
files (a name with a known extension, with or without folders) and reports each
one no file of the tree answers to. A name with folders matches a path that
ends in it (docs write "document/Services.h" for app/document/Services.h); a
bare name matches any file of that name.

Back-quoted text is also read for names that look like code: a qualified name
(`ns::Name`, `CClass::Member`), a call (`Name()`, `obj.Name(args)`), a class
name of the house style (`CName`) and a camel-case word (`WriteGroupGames`).
Each part of such a name must be a word of the tree's sources (or a file's name
without its extension; `Name*` any word that begins so; a benchmark also as
BM_<name>). Left alone: anything that does not look like code (German texts,
commands, plain words), a word joined by a dot (SQL columns such as
`Persons.ClubID`), the arguments of an example call, one of a list written
"A/B", an option's value, the libraries' own names (std, Qt, SQLite) and the
sections of a doc headed by a date, which record that day. Settings names are
words of the sources that read them. Exit status 1 when a name is missing.
"""

import argparse
import os
import re
import sys
import tempfile

EXTENSIONS = ("cpp", "h", "md", "py", "sh", "txt", "cmake", "json", "xml", "ui", "rc", "qrc", "svg", "csv")
NAME = re.compile(r"(?<![\w./-])((?:[\w.-]+/)*[\w-]+(?:\.[\w-]+)*\.(?:%s))(?![\w/])" % "|".join(EXTENSIONS))
SKIP_DIRS = {".git", "build", "node_modules"}
# The files whose words are the tree's code names.
SOURCE_EXTENSIONS = (".cpp", ".h", ".py", ".sh", ".cmake", ".txt", ".rc", ".qrc", ".ui", ".in")
CODE_SPAN = re.compile(r"`([^`]+)`")
QUALIFIED = re.compile(r"(?<![\w:])(~?[A-Za-z_]\w*(?:::~?[A-Za-z_]\w*)+)")
CALL = re.compile(r"(?<![\w:])([A-Za-z_]\w*)\(")
# A word of code style standing alone: a house class (CName) or a camel-case word (WriteGroupGames,
# m_bActive). Not a word joined to another by a dot ([Persons].ClubID, a column; set.m_X, a member).
CODE_WORD = re.compile(r"(?<![\w:.\]])(C[A-Z]\w*[a-z]\w*|\w*[a-z][A-Z]\w*)(?![\w.:(\[])")
WORD = re.compile(r"[A-Za-z_]\w*")
DATED = re.compile(r"\b\d{4}-\d{2}-\d{2}\b")
LIBRARY = re.compile(r"std$|Q[A-Z]|q[A-Z]|sqlite3")
# Names of files the build or an installation makes, or Qt's headers: the docs may name them.
NOT_IN_TREE = re.compile(
    r"(^|/)(StringIds\.h|ResourceIds\.h|stringids/\w+\.h|mocs_compilation\.cpp|moc_\w+\.cpp|CMakeCache\.txt"
    r"|installed-files\.txt|mime/packages/zor2020\.xml|qarraydataops\.h)$"
)
# A path that climbs out of the repository: the docs name only files the repository holds.
OUTSIDE = re.compile(r"^\.\./")


def tree_files(root):
    files = []
    for folder, dirs, names in os.walk(root):
        dirs[:] = [d for d in dirs if d not in SKIP_DIRS and not d.startswith("build")]
        rel = os.path.relpath(folder, root)
        for name in names:
            files.append(name if rel == "." else rel.replace(os.sep, "/") + "/" + name)
    return files


def doc_files(root):
    docs = [os.path.join(root, "README.md")] if os.path.isfile(os.path.join(root, "README.md")) else []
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


def source_words(root, files):
    # A file's name without its extension (a test's, a tool's) is a name of the tree too.
    words = {os.path.basename(path).split(".")[0] for path in files}
    for path in files:
        # The docs and this check (which names missing names on purpose) are no sources.
        if path.startswith(("docs/", "tools/docs/")) or not path.endswith(SOURCE_EXTENSIONS):
            continue
        try:
            with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
                words.update(WORD.findall(f.read()))
        except OSError:
            continue
    return words


def outside_brackets(text):
    """text with what stands inside (...) and <...> blanked: the arguments and template arguments of an
    example call are its own placeholders (`ReadParam(..., Printer, printSize, 100)`)."""
    out = []
    depth = 0
    for ch in text:
        if ch in "(<":
            if depth == 0:
                out.append(ch)
            depth += 1
            continue
        if ch in ")>" and depth > 0:
            depth -= 1
            out.append(ch if depth == 0 else " ")
            continue
        out.append(" " if depth else ch)
    return "".join(out)


def code_names(span):
    """The names in one back-quoted text that look like code, in their order of appearance."""
    # File names are the file check's.
    text = outside_brackets(NAME.sub(" ", span))
    found = []
    for pattern in (QUALIFIED, CALL, CODE_WORD):
        for match in pattern.finditer(text):
            before = text[: match.start(1)].rstrip(" ")
            # One of a list of alternatives ("DDX_CBIndex/CBString") or the value of an option
            # ("--benchmark_filter=LookUp") is no name of its own.
            if before.endswith(("/", "=")):
                continue
            name = match.group(1)
            # "Name*" names every name that begins so.
            if text[match.end(1) : match.end(1) + 1] == "*":
                name += "*"
            found.append((match.start(1), name))
    names = []
    for _, name in sorted(found):
        if name not in names:
            names.append(name)
    return names


def known(part, words, prefixes):
    if part.endswith("*"):
        return part[:-1] in prefixes
    # Benchmarks are registered as BM_<name> (a family as BM_<name>_<kind>) and named by <name>.
    return part in words or "BM_" + part in prefixes


def missing_code_names(line, words, prefixes=None):
    if prefixes is None:
        prefixes = {w[:i] for w in words for i in range(1, len(w) + 1)}
    missing = []
    for span in CODE_SPAN.findall(line):
        for name in code_names(span):
            parts = [p.lstrip("~") for p in name.split("::")]
            # The libraries' own names (std, Qt, SQLite) are theirs, used in the tree or not.
            if LIBRARY.match(parts[0]):
                continue
            if not all(known(p, words, prefixes) for p in parts):
                missing.append(name)
    return missing


def missing_names(root):
    files = tree_files(root)
    words = source_words(root, files)
    prefixes = {w[:i] for w in words for i in range(1, len(w) + 1)}
    suffixes = set()
    for path in files:
        parts = path.split("/")
        for i in range(len(parts)):
            suffixes.add("/".join(parts[i:]))
    missing = []
    for doc in doc_files(root):
        with open(doc, encoding="utf-8") as f:
            example = False
            dated = False
            for number, line in enumerate(f, 1):
                # A section headed by a date records that day (measurements): its code names are the day's.
                if line.startswith("#"):
                    dated = bool(DATED.search(line))
                # A fenced block is an example, which may name files it makes up.
                if line.lstrip().startswith("```"):
                    example = not example
                    continue
                # Not even an example names a file outside the repository.
                for name in mentioned_names(line):
                    if OUTSIDE.match(name):
                        missing.append((os.path.relpath(doc, root), number, name, "outside"))
                if example:
                    continue
                for name in mentioned_names(line):
                    if OUTSIDE.match(name):
                        continue
                    if name.strip("./") not in suffixes:
                        missing.append((os.path.relpath(doc, root), number, name, "file"))
                for name in [] if dated else missing_code_names(line, words, prefixes):
                    missing.append((os.path.relpath(doc, root), number, name, "code"))
    return missing


def self_test():
    names = list(
        mentioned_names(
            "see `app/document/Services.h`, FileUpgrade.cpp and *.zor, <Kind>View.cpp, a|b.txt,"
            " build/generated/StringIds.h, not https://x.org/a.txt"
        )
    )
    assert names == ["app/document/Services.h", "FileUpgrade.cpp"], names
    cases = [
        ("`CopyDatabase()`", ["CopyDatabase"]),
        ("`exchange::ImportDialogNames`", ["exchange::ImportDialogNames"]),
        ("`CDrawTableSheet`", ["CDrawTableSheet"]),
        ("`doc->AnnounceChange(hint, &object, sender)`", ["AnnounceChange"]),
        ("`set.SetValue(set.m_X, v)`", ["SetValue"]),
        ("`zor::Resources()`", ["zor::Resources"]),
        ("`WriteGroupGames` and `m_bActive`", ["WriteGroupGames", "m_bActive"]),
        ("`CZorView::OnUpdate`", ["CZorView::OnUpdate"]),
        ("`Persons.ClubID`", []),
        ("`[Competitions].NextCompID`", []),
        ("`ViewTimePlan`", ["ViewTimePlan"]),
        ("`Alle Wettbewerbe`", []),
        ("`Zeitplan`", []),
        ("`CMakeLists.txt`", []),
        ("`ZOR_MACHINE_CONFIG`", []),
        ("`cmake --build build --target test_app_players`", []),
        ("`Sgn(Round) Desc`", ["Sgn"]),
    ]
    for text, expected in cases:
        got = [n for span in CODE_SPAN.findall(text) for n in code_names(span)]
        assert got == expected, (text, got)
    words = {"zor", "Resources", "CZorView", "OnUpdate", "AnnounceChange"}
    assert missing_code_names("`zor::Resources()` and `CZorView::OnUpdate`", words) == []
    assert missing_code_names("`CopyDatabase()`, `exchange::ImportDialogNames`", words) == [
        "CopyDatabase",
        "exchange::ImportDialogNames",
    ]
    assert missing_code_names("`CZorView::OnUpdated` is not `CZorView::OnUpdate`", words) == ["CZorView::OnUpdated"]
    # A whole tree: a doc naming a function the sources lack fails, a dated section keeps its day's names.
    with tempfile.TemporaryDirectory() as root:
        os.makedirs(os.path.join(root, "app", "kit"))
        os.makedirs(os.path.join(root, "docs", "subsystems"))
        with open(os.path.join(root, "app", "kit", "Copy.cpp"), "w", encoding="utf-8") as f:
            f.write("bool CopyDatabaseFile(const QString& from) { return true; }\n")
        with open(os.path.join(root, "docs", "subsystems", "kit.md"), "w", encoding="utf-8") as f:
            f.write(
                "# Kit\n`CopyDatabaseFile()` in Copy.cpp, `CopyDatabase` and `Persons.ClubID`.\n"
                "## Measured (2026-12-14)\n`CopyTheOldWay` was slower.\n"
            )
        found = missing_names(root)
        assert found == [("docs/subsystems/kit.md", 2, "CopyDatabase", "code")], found
        # A path out of the repository is refused, even where the tree holds a file of that name.
        with open(os.path.join(root, "docs", "notes.md"), "w", encoding="utf-8") as f:
            f.write("See ../elsewhere/design.md and ../app/kit/Copy.cpp, not app/kit/Copy.cpp.\n```\n../notes/x.md\n```\n")
        found = [m for m in missing_names(root) if m[0] == "docs/notes.md"]
        assert found == [
            ("docs/notes.md", 1, "../elsewhere/design.md", "outside"),
            ("docs/notes.md", 1, "../app/kit/Copy.cpp", "outside"),
            ("docs/notes.md", 3, "../notes/x.md", "outside"),
        ], found
    return 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", default=os.path.join(os.path.dirname(__file__), "..", ".."))
    parser.add_argument("--self-test", action="store_true")
    args = parser.parse_args()
    if args.self_test:
        return self_test()
    missing = missing_names(os.path.abspath(args.root))
    for doc, number, name, kind in missing:
        if kind == "outside":
            print("%s:%d: %s lies outside the repository" % (doc, number, name))
            continue
        what = "file" if kind == "file" else "code name"
        print("%s:%d: %s names no %s of the tree" % (doc, number, name, what))
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
