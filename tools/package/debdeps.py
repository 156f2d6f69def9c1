#!/usr/bin/env python3
"""What Debian packages a bare Debian 12 root gets, and whether the files and
programs this tree needs come with them.

  debdeps.py setup ROOT [BUILD_DIR]
      Every program the build, the tests and the package step call (the
      commands listed in tools/package/commands.txt, those the tree's scripts,
      CMake files and test sources start by name, and those the build's CMake
      cache found) belongs to a package that tools/setup.sh installs, or to one
      that comes with those or with every Debian root (Essential or Priority
      required).
  debdeps.py runtime DEB TRACE...
      Every file of a Debian package that the program opened or started in the
      given strace logs (fonts, Qt plugins, libraries, translations) comes with
      the packages the .deb declares (Depends, Pre-Depends, Recommends).
  debdeps.py --self-test
      Checks the dependency walk and the log reading on made-up packages.

Dependencies are followed as apt resolves them on a bare root: of "a | b" the
first alternative, unless one of them is already on the way.
"""

import os
import re
import shutil
import subprocess
import sys

DEBIAN_PATH = "/usr/sbin:/usr/bin:/sbin:/bin"


def parse_relations(text):
    """'a (>= 1) | b:any, c' -> [['a', 'b'], ['c']]"""
    groups = []
    for group in (text or "").split(","):
        alts = []
        for alt in group.split("|"):
            name = re.sub(r"\(.*?\)|\[.*?\]|<.*?>", "", alt).strip().split(":")[0]
            if name:
                alts.append(name)
        if alts:
            groups.append(alts)
    return groups


class Database:
    """Installed packages: their relations, what they provide, and base flags."""

    def __init__(self, packages):
        # packages: name -> {"deps": [[alt, ...], ...], "provides": [...], "base": bool}
        self.packages = packages
        self.providers = {}
        for name, info in packages.items():
            for virtual in info.get("provides", []):
                self.providers.setdefault(virtual, []).append(name)

    @staticmethod
    def installed():
        fmt = "${Package}\t${Essential}\t${Priority}\t${db:Status-Abbrev}\t${Pre-Depends}\t${Depends}\t${Provides}\n"
        out = subprocess.run(["dpkg-query", "-W", "-f", fmt], check=True, capture_output=True, text=True).stdout
        packages = {}
        for line in out.splitlines():
            name, essential, priority, status, pre, deps, provides = (line.split("\t") + [""] * 7)[:7]
            if not status.startswith("ii"):
                continue
            entry = packages.setdefault(name, {"deps": [], "provides": [], "base": False})
            entry["deps"] += parse_relations(pre) + parse_relations(deps)
            entry["provides"] += [alts[0] for alts in parse_relations(provides)]
            entry["base"] = entry["base"] or essential == "yes" or priority == "required"
        return Database(packages)

    def resolve(self, name):
        """The installed packages a name stands for (itself, or its providers)."""
        if name in self.packages:
            return [name]
        return self.providers.get(name, [])[:1]

    def base(self):
        return sorted(n for n, info in self.packages.items() if info["base"])

    def closure(self, roots):
        seen = set()
        todo = []
        for root in roots:
            todo += self.resolve(root)
        while todo:
            name = todo.pop()
            if name in seen:
                continue
            seen.add(name)
            for alts in self.packages.get(name, {}).get("deps", []):
                if any(p in seen for alt in alts for p in self.resolve(alt)):
                    continue
                todo += self.resolve(alts[0])
        return seen


def owners(paths):
    """path -> owning packages, asked of dpkg once; on a merged /usr a file is
    known under /lib or /bin as well as /usr/lib or /usr/bin."""
    def aliases(path):
        yield path
        for a, b in (("/usr/lib/", "/lib/"), ("/usr/bin/", "/bin/"), ("/usr/sbin/", "/sbin/"),
                     ("/usr/lib64/", "/lib64/")):
            if path.startswith(a):
                yield b + path[len(a):]
            elif path.startswith(b):
                yield a + path[len(b):]
    asked = sorted({alias for p in paths for alias in aliases(p)})
    found = {}
    if asked:
        out = subprocess.run(["dpkg", "-S"] + asked, capture_output=True, text=True).stdout
        for line in out.splitlines():
            if line.startswith("diversion "):
                continue
            pkgs, sep, path = line.partition(": ")
            if sep and path in asked:
                found[path] = [p.strip().split(":")[0] for p in pkgs.split(",")]
    return {p: next((found[a] for a in aliases(p) if a in found), []) for p in paths}


FONT_OR_TRANSLATION = re.compile(r"\.(ttf|ttc|otf|otc|pfb|pfa|pcf|pcf\.gz|otb|woff2?|qm)$", re.I)


def traced_files(lines):
    """What the traced processes loaded: programs they started, libraries and
    plugins they mapped to run (a file only read, as Qt reads every plugin's
    metadata, is no need), fonts and translations they opened."""
    files = set()
    opened = {}  # (pid, fd) -> path
    call = re.compile(r'^(?:\[pid\s+)?(\d+)\]?\s+(openat|open|execve|mmap)\((.*)\)\s+=\s+(\w+)')
    for line in lines:
        m = call.match(line.strip())
        if not m:
            continue
        pid, name, args, result = m.groups()
        if result.startswith("-"):
            continue
        path = re.search(r'"([^"]+)"', args)
        if name == "execve" and path:
            files.add(path.group(1))
        elif name in ("openat", "open") and path:
            opened[(pid, result)] = path.group(1)
            if FONT_OR_TRANSLATION.search(path.group(1)):
                files.add(path.group(1))
        elif name == "mmap" and "PROT_EXEC" in args:
            fd = args.split(",")[4].strip() if args.count(",") >= 5 else ""
            if (pid, fd) in opened:
                files.add(opened[(pid, fd)])
    return {os.path.normpath(f) for f in files if not f.startswith(("/proc/", "/dev/", "/sys/", "/tmp/"))}


def missing_owners(db, roots, file_owners):
    """(file, packages) of every owned file whose packages are all outside the roots' closure."""
    reach = db.closure(roots)
    return sorted((f, pkgs) for f, pkgs in file_owners.items() if pkgs and not any(p in reach for p in pkgs))


# --- the programs the tree calls -------------------------------------------

SHELL_WORDS = set("""if then else elif fi for while until do done case esac in function select time ! { } [ [[ ]]
 exec command builtin source . : true false echo printf read cd pwd set unset export local return exit shift
 trap wait eval test declare typeset readonly let break continue getopts type hash ulimit umask kill jobs
 mapfile pushd popd shopt""".split())


def unquoted(line):
    """The line with quoted text blanked ("Q"); command substitutions inside
    double quotes stay, as commands of their own."""
    out = []
    stack = ["plain"]  # plain, single, double, subst (with its bracket depth)
    depth = [0]
    i = 0
    while i < len(line):
        c, mode = line[i], stack[-1]
        if mode == "single":
            if c == "'":
                stack.pop()
        elif mode == "double":
            if c == "\\":
                i += 1
            elif c == '"':
                stack.pop()
            elif line.startswith("$(", i):
                stack.append("subst")
                depth.append(0)
                out.append(" ; ")
                i += 1
        else:
            if c == "'":
                stack.append("single")
                out.append("Q")
            elif c == '"':
                stack.append("double")
                out.append("Q")
            elif mode == "subst" and c == "(":
                depth[-1] += 1
                out.append(c)
            elif mode == "subst" and c == ")":
                if depth[-1] == 0:
                    stack.pop()
                    depth.pop()
                    out.append(" ; ")
                else:
                    depth[-1] -= 1
                    out.append(c)
            else:
                out.append(c)
        i += 1
    return "".join(out)


def shell_functions(text):
    return set(re.findall(r"^\s*([A-Za-z_][\w-]*)\s*\(\)\s*\{", text, re.M))


def shell_commands(text, functions=frozenset()):
    """Words in command position of a shell script, besides shell functions."""
    functions = set(functions) | shell_functions(text)
    text = re.sub(r"^\s*[A-Za-z_]\w*=\((.*?)\)", "", text, flags=re.M | re.S)  # arrays
    found = set()
    for raw in text.splitlines():
        line = unquoted(re.sub(r"(^|\s)#.*$", "", raw))
        for part in re.split(r"\|\||&&|[|;`]|\$\(|\(|\bthen\b|\bdo\b|\belse\b|\bif\b|\bwhile\b|\buntil\b|!|\bexec\b",
                             line):
            words = part.strip().split()
            while words and (re.match(r"^[A-Za-z_]\w*=", words[0]) or words[0] in ("{", "}", ")", "time")):
                words.pop(0)
            if not words:
                continue
            word = words[0]
            if word == "xargs":  # xargs [options] program
                rest = [w for w in words[1:] if not w.startswith("-") and not re.match(r"^\d+$", w)]
                if rest and re.match(r"^[a-z][\w.+-]*$", rest[0]):
                    found.add(rest[0])
            if re.match(r"^[a-z][\w.+-]*$", word) and word not in SHELL_WORDS and word not in functions:
                found.add(word)
    return found


def tree_commands(root):
    """command -> where the tree calls it."""
    calls = {}

    def add(cmd, where):
        calls.setdefault(cmd, where)

    skip = {"build", "build-asan", ".git"}
    scripts = []
    for top, dirs, files in os.walk(root):
        dirs[:] = [d for d in dirs if d not in skip and not d.startswith("build")]
        for name in files:
            path = os.path.join(top, name)
            rel = os.path.relpath(path, root)
            if name.endswith(".sh") or rel in ("test.sh", "run.sh", ".ci/run"):
                if not rel.startswith("bench/"):  # benchmarks are run by hand
                    scripts.append((rel, open(path, encoding="utf-8").read()))
            elif name.endswith(".py") and rel.startswith("tools/"):
                text = open(path, encoding="utf-8").read()
                for cmd in re.findall(r"subprocess\.\w+\(\s*\[\s*[\"']([\w.+-]+)[\"']", text):
                    add(cmd, rel)
            elif name.endswith((".cpp", ".h")) and rel.startswith(("tests/", "tools/")):
                text = open(path, encoding="utf-8", errors="replace").read()
                if "QProcess" in text:
                    for cmd in re.findall(r"\b(?:start|execute|startDetached)\(\s*QStringLiteral\(\"([\w.+-]+)\"\)",
                                          text):
                        add(cmd, rel)
            elif name == "CMakeLists.txt" or name.endswith(".cmake"):
                text = open(path, encoding="utf-8").read()
                for cmd in re.findall(r"\bCOMMAND\s+([a-z][\w.+-]*)", text):
                    add(cmd, rel)
    # Functions of one script are called from another that sources it.
    functions = set().union(*(shell_functions(text) for _, text in scripts)) if scripts else set()
    for rel, text in scripts:
        for cmd in shell_commands(text, functions):
            add(cmd, rel)
    return calls


def listed_commands(path):
    """commands.txt: 'command  why' lines; 'optional:' before the why marks a
    program the caller does without."""
    needed, optional = {}, set()
    for raw in open(path, encoding="utf-8"):
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        cmd, _, why = line.partition(" ")
        why = why.strip()
        if why.startswith("optional:"):
            optional.add(cmd)
        else:
            needed[cmd] = why or "commands.txt"
    return needed, optional


def cache_programs(build):
    """Programs the build's configuration found (FILEPATH entries naming an executable)."""
    found = {}
    cache = os.path.join(build, "CMakeCache.txt")
    if os.path.exists(cache):
        for line in open(cache, encoding="utf-8"):
            m = re.match(r"^([\w-]+):FILEPATH=(/.+)$", line.strip())
            if m and os.path.isfile(m.group(2)) and os.access(m.group(2), os.X_OK) and \
                    not m.group(2).endswith((".so", ".a")) and ".so." not in m.group(2):
                found[m.group(2)] = "CMakeCache.txt " + m.group(1)
    return found


def setup_packages(root):
    text = open(os.path.join(root, "tools", "setup.sh"), encoding="utf-8").read()
    m = re.search(r"ZOR_PACKAGES=\((.*?)\)", text, re.S)
    return [w for w in re.sub(r"#.*", "", m.group(1)).split()] if m else []


def check_setup(root, build):
    needed, optional = listed_commands(os.path.join(root, "tools", "package", "commands.txt"))
    for cmd, where in tree_commands(root).items():
        if cmd not in optional:
            needed.setdefault(cmd, where)
    programs = {}
    problems = []
    for cmd, where in sorted(needed.items()):
        # Looked up where Debian's packages put programs: a program elsewhere
        # on this machine's PATH is no proof for a bare root.
        path = cmd if cmd.startswith("/") else shutil.which(cmd, path=DEBIAN_PATH)
        if not path or not os.path.exists(path):
            problems.append(f"{cmd} ({where}) is not installed")
            continue
        programs[os.path.realpath(path)] = f"{cmd} ({where})"
    if build:
        for path, where in cache_programs(build).items():
            programs.setdefault(os.path.realpath(path), f"{path} ({where})")
    db = Database.installed()
    roots = db.base() + setup_packages(root)
    file_owners = owners(list(programs))
    for path, pkgs in sorted(file_owners.items()):
        if not pkgs and not path.startswith(os.path.realpath(root)):
            problems.append(f"{programs[path]}: {path} belongs to no Debian package")
    for path, pkgs in missing_owners(db, roots, file_owners):
        problems.append(f"{programs[path]}: {path} is in {', '.join(pkgs)}, which tools/setup.sh does not install")
    for line in problems:
        print(line)
    if not problems:
        print(f"{len(programs)} programs, each installed by tools/setup.sh or a bare Debian root")
    return 1 if problems else 0


def check_runtime(deb, traces):
    fields = {}
    for field in ("Pre-Depends", "Depends", "Recommends", "Package"):
        out = subprocess.run(["dpkg-deb", "-f", deb, field], capture_output=True, text=True).stdout
        fields[field] = out.strip()
    roots = [alts[0] for f in ("Pre-Depends", "Depends", "Recommends") for alts in parse_relations(fields[f])]
    lines = []
    for trace in traces:
        lines += open(trace, encoding="utf-8", errors="replace").read().splitlines()
    files = traced_files(lines)
    file_owners = owners(sorted(files))
    db = Database.installed()
    missing = missing_owners(db, roots, file_owners)
    for path, pkgs in missing:
        print(f"loaded at run time, not declared: {path} ({', '.join(pkgs)})")
    if not missing:
        owned = sum(1 for pkgs in file_owners.values() if pkgs)
        print(f"{owned} files of other packages loaded at run time, each declared")
    return 1 if missing else 0


def self_test():
    db = Database({
        "zor": {"deps": [["libqt6gui6"], ["fonts-a", "fonts-b"]], "provides": []},
        "libqt6gui6": {"deps": [["libc6"], ["libfontconfig1"]], "provides": []},
        "libfontconfig1": {"deps": [["fontconfig-config"]], "provides": []},
        "fontconfig-config": {"deps": [["fonts-dejavu-core", "fonts-liberation"]], "provides": []},
        "fonts-dejavu-core": {"deps": [], "provides": []},
        "fonts-liberation": {"deps": [], "provides": []},
        "fonts-a": {"deps": [], "provides": []},
        "fonts-b": {"deps": [], "provides": []},
        "libc6": {"deps": [], "provides": [], "base": True},
        "libqt6svg6": {"deps": [["libqt6gui6"]], "provides": []},
        "mawk": {"deps": [], "provides": ["awk"], "base": True},
        "uses-awk": {"deps": [["awk"]], "provides": []},
    })
    fail = 0
    cases = [
        # roots, file owners, the owners that are missing
        (["zor"], {"/p/libqsvg.so": ["libqt6svg6"]}, ["libqt6svg6"]),
        (["zor", "libqt6svg6"], {"/p/libqsvg.so": ["libqt6svg6"]}, []),
        # the first alternative is what a bare root gets
        (["zor"], {"/f/DejaVuSans.ttf": ["fonts-dejavu-core"]}, []),
        (["zor"], {"/f/LiberationSans.ttf": ["fonts-liberation"]}, ["fonts-liberation"]),
        (["zor"], {"/f/b.ttf": ["fonts-b"]}, ["fonts-b"]),
        # an alternative already on the way satisfies the group
        (["zor", "fonts-liberation"], {"/f/DejaVuSans.ttf": ["fonts-dejavu-core"]}, ["fonts-dejavu-core"]),
        # a file of several packages is there when one of them is
        (["zor"], {"/usr/share/doc": ["fonts-b", "libc6"]}, []),
        # a virtual package stands for its provider; files of no package are not asked about
        (["uses-awk"], {"/usr/bin/mawk": ["mawk"], "/etc/ld.so.cache": []}, []),
    ]
    for roots, file_owners, expected in cases:
        got = sorted({p for _, pkgs in missing_owners(db, roots, file_owners) for p in pkgs})
        if got != sorted(expected):
            print(f"closure of {roots}: missing {got}, expected {expected}")
            fail = 1
    if parse_relations("libc6 (>= 2.34), libqt6core6 (>= 6.4) | libqt6core6t64:any, qt6-x [amd64]") != \
            [["libc6"], ["libqt6core6", "libqt6core6t64"], ["qt6-x"]]:
        print("relations parsed wrongly")
        fail = 1
    log = [
        '4711 openat(AT_FDCWD, "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf", O_RDONLY) = 12',
        '4711 openat(AT_FDCWD, "/usr/lib/x86_64-linux-gnu/qt6/plugins/iconengines/libqsvgicon.so", O_RDONLY|O_CLOEXEC)'
        ' = 9',
        '4711 mmap(0x7f0000, 73728, PROT_READ|PROT_EXEC, MAP_PRIVATE|MAP_FIXED|MAP_DENYWRITE, 9, 0x3000) = 0x7f0000',
        # read for its metadata only, never mapped to run
        '4711 openat(AT_FDCWD, "/usr/lib/x86_64-linux-gnu/qt6/plugins/platforms/libqvnc.so", O_RDONLY|O_CLOEXEC) = 10',
        '4711 mmap(NULL, 4096, PROT_READ, MAP_PRIVATE, 10, 0) = 0x7f1000',
        '4712 execve("/usr/bin/ZorDownload", ["ZorDownload"], 0x7ffd /* 20 vars */) = 0',
        '4711 openat(AT_FDCWD, "/usr/lib/x86_64-linux-gnu/libmissing.so", O_RDONLY) = -1 ENOENT (No such file)',
        '4711 openat(AT_FDCWD, "/usr/share/fontconfig/conf.avail/urw-fallback.conf", O_RDONLY) = 11',
        '4711 openat(AT_FDCWD, "/usr/share/fonts/cmap", O_RDONLY|O_DIRECTORY) = 11',
        '4711 openat(AT_FDCWD, "/proc/self/maps", O_RDONLY) = 3',
        '[pid  4713] openat(AT_FDCWD, "/usr/share/qt6/translations/qt_de.qm", O_RDONLY) = 5',
    ]
    expected_files = {"/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
                      "/usr/lib/x86_64-linux-gnu/qt6/plugins/iconengines/libqsvgicon.so", "/usr/bin/ZorDownload",
                      "/usr/share/qt6/translations/qt_de.qm"}
    if traced_files(log) != expected_files:
        print(f"log read wrongly: {sorted(traced_files(log))}")
        fail = 1
    script = ('set -e\nfoo() { bar; }\n  list() { :; }\nout="$(mktemp -d)"\nX=1 cpack --config c || { cat log; exit 1; }\n'
              'list | xargs -0 -P 4 -n 40 "$f" --dry-run | sed -n p | sort -u\nif ! command -v gzip; then :; fi\n'
              'echo "tar is no command here" # nor is this\n[ -x "$z" ] && dpkg-deb -c x\nfoo\n'
              'P=(\n  g++ ninja-build\n  file\n)\necho "(in brackets) too"\n'
              'x="$(dpkg-deb -c "$d" | awk \'{print $6}\')"\nproblem "a \'$y\' (E=$z), not b"\n')
    expected_cmds = {"bar", "mktemp", "cpack", "cat", "xargs", "sed", "sort", "dpkg-deb", "awk", "problem"}
    if shell_commands(script) != expected_cmds:
        print(f"shell commands read wrongly: {sorted(shell_commands(script))}")
        fail = 1
    print("self-test " + ("failed" if fail else "passed"))
    return fail


def main(argv):
    if argv[1:] == ["--self-test"]:
        return self_test()
    if len(argv) >= 3 and argv[1] == "setup":
        return check_setup(argv[2], argv[3] if len(argv) > 3 else None)
    if len(argv) >= 4 and argv[1] == "runtime":
        return check_runtime(argv[2], argv[3:])
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
