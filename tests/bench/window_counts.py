#!/usr/bin/env python3
"""The window's reads counted, not timed (CTest: WindowCounts, label "speed").

Runs bin/window_bench --counts on two tournaments (300 and 1,500 players, the window benchmark's group
stages) and judges its COUNT lines: for each view and each action the window benchmark measures (the first
open with the first stage or competition chosen, the first F5, F5 again on an unchanged file, F5 after
another computer's result, call and rename, and a typed result), the statements the dao layer ran and the
rows it read until the program was idle again, beside the rows the view shows (the plain read of its rows;
a game list's F5 refills all three lists; the placings' chooser lists every competition; the sheet's F5 and a typed result tell every view that shows
results, whose rows are read together; the monitor, opened on every competition, lists the pages it shows in
turn before the first). Counts need no quiet machine: the same build gives the same
figures on any machine, so every goal holds exactly, with no list of known misses.

Goals, per row of the table:
- reads: rows read <= READ_MULTIPLE[action] x rows shown, at each size;
- growth: rows read at 1,500 / rows read at 300 <= GROWTH_MARGIN x rows shown at 1,500 / rows shown at
  300, and the same for the statements run (a refresh that reads the whole file per group grows with the square of the
  size and fails here at once; a statement per row fails the same way once the rows grow).
A row the table names that the run did not give (a view that did not open, nothing to commit, a result
cell that did not open) fails like a miss.

Usage: window_counts.py path/to/window_bench [--print]
"""

import subprocess
import sys

SMALL, LARGE = 300, 1500

# Rows read at most this many times the rows shown. A first open reads its view's rows, the schema it
# has not seen and the tournament's settings; the sheet's and the placings' choice of the first stage
# or competition is part of their open. A refresh reads the rows it shows once, plus what tells it
# which rows changed.
READ_MULTIPLE = {
    "first open": 3.0,
    "first F5": 3.0,
    "F5 again": 3.0,
    "F5 after a result": 3.0,
    "F5 after a call": 3.0,
    "F5 after a rename": 3.0,
    "typed result": 3.0,
}

VIEWS = ["participants", "time plan", "draw sheet", "placings", "callable games", "current games",
         "finished games"]
REFRESHES = ["first F5", "F5 again", "F5 after a result", "F5 after a call", "F5 after a rename"]

# Growth of rows read (and statements run) at most this times the growth of the rows shown: the two
# tournaments' shapes round (31 groups and 32 tables per 1,500 players are 6 and 7 at 300), so parts that
# grow with the groups or tables grow a few per cent faster than the rows shown. A read that grows with the
# square of the size grows about five times as fast.
GROWTH_MARGIN = 1.10

# Every row the count run must give: (action, view).
EXPECTED = ([("first open", v) for v in ["participants", "time plan", "draw sheet", "monitor", "placings",
                                         "the three game lists"]] +
            [(a, v) for a in REFRESHES for v in VIEWS] +
            [("typed result", "current games")])


def run(bench):
    proc = subprocess.run([bench, "--counts", "--players", str(SMALL), "--players", str(LARGE)],
                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=900)
    return proc.returncode, proc.stdout


def parse(output):
    """{(size, action, view): (statements, rows read, rows shown, what was shown)} and the rows not counted."""
    counts, missing = {}, {}
    for line in output.splitlines():
        parts = line.rstrip("\n").split("\t")
        if not parts or parts[0] != "COUNT":
            continue
        if len(parts) == 5:
            missing[(int(parts[1]), parts[2], parts[3])] = parts[4]
        elif len(parts) == 8:
            counts[(int(parts[1]), parts[2], parts[3])] = (int(parts[4]), int(parts[5]), int(parts[6]), parts[7])
    return counts, missing


def judge(counts, missing):
    """The table's lines and the failures."""
    lines, failures = [], []
    header = "%-20s %-22s %9s %9s %9s %9s %7s %7s" % ("action", "view", "shown300", "read300", "shown1500",
                                                      "read1500", "st300", "st1500")
    lines.append(header)
    for action, view in EXPECTED:
        small, large = counts.get((SMALL, action, view)), counts.get((LARGE, action, view))
        name = "%s: %s" % (action, view)
        if small is None or large is None:
            why = missing.get((SMALL, action, view)) or missing.get((LARGE, action, view)) or "no count"
            failures.append("%s: NOT MEASURED (%s)" % (name, why))
            continue
        lines.append("%-20s %-22s %9d %9d %9d %9d %7d %7d" % (action, view, small[2], small[1], large[2],
                                                               large[1], small[0], large[0]))
        limit = READ_MULTIPLE[action]
        for size, (statements, read, shown, what) in ((SMALL, small), (LARGE, large)):
            if read > limit * shown:
                failures.append("%s: %d players: %d rows read, more than %.1fx the %d rows shown (%s)"
                                % (name, size, read, limit, shown, what))
        shown_growth = large[2] / small[2] if small[2] else float("inf")
        # Cross-multiplied; a view that read nothing at the small size may read nothing at the large one.
        for what, a, b in (("rows read", small[1], large[1]), ("statements", small[0], large[0])):
            if b > 0 and b * small[2] > GROWTH_MARGIN * a * large[2]:
                failures.append("%s: %s grew %s, more than %.2fx the rows shown's growth (%.2fx: %d -> %d)"
                                % (name, what, growth(a, b), GROWTH_MARGIN, shown_growth, small[2], large[2]))
    return lines, failures


def growth(a, b):
    return "%.2fx (%d -> %d)" % (b / a, a, b) if a else "from 0 to %d" % b


def self_test():
    """The judge on made-up counts: a linear view passes, a quadratic refresh and a wasteful read fail."""
    def table(rows):
        counts = {}
        for action, view in EXPECTED:
            for size in (SMALL, LARGE):
                counts[(size, action, view)] = (10, size, size, "x")
        counts.update(rows)
        return counts
    # The whole file per group: 31 groups per 1,500 players, each reading every game.
    quadratic = {(SMALL, "F5 after a result", "placings"): (10, 6 * 300, 600, "x"),
                 (LARGE, "F5 after a result", "placings"): (10, 31 * 1500, 3000, "x")}
    wasteful = {(LARGE, "first open", "participants"): (10, 4 * 1500, 1500, "x"),
                (SMALL, "first open", "participants"): (10, 4 * 300, 300, "x")}
    per_row = {(SMALL, "F5 again", "time plan"): (300, 300, 300, "x"),
               (LARGE, "F5 again", "time plan"): (1500 * 6, 1500, 1500, "x")}
    cases = [("linear", {}, []),
             ("quadratic refresh", quadratic, ["F5 after a result: placings: 1500 players",
                                               "F5 after a result: placings: rows read grew"]),
             ("four times the rows shown", wasteful, ["first open: participants: 300 players",
                                                      "first open: participants: 1500 players"]),
             ("a statement per row", per_row, ["F5 again: time plan: statements grew"])]
    ok = True
    for what, rows, expected in cases:
        _, failures = judge(table(rows), {})
        for e in expected:
            if not any(f.startswith(e) for f in failures):
                print("self-test %s: no failure %r in %r" % (what, e, failures))
                ok = False
        if len(failures) != len(expected):
            print("self-test %s: failures %r, expected %r" % (what, failures, expected))
            ok = False
    missing = {(SMALL, "typed result", "current games"): "the result cell did not open"}
    counts = table({})
    del counts[(SMALL, "typed result", "current games")]
    _, failures = judge(counts, missing)
    if failures != ["typed result: current games: NOT MEASURED (the result cell did not open)"]:
        print("self-test not measured: %r" % failures)
        ok = False
    return ok


def main(argv):
    if len(argv) >= 2 and argv[1] == "--self-test":
        return 0 if self_test() else 1
    if len(argv) < 2:
        print(__doc__)
        return 2
    rc, output = run(argv[1])
    counts, missing = parse(output)
    if rc != 0 or "--print" in argv:
        print(output)
    lines, failures = judge(counts, missing)
    print("\n".join(lines))
    if rc != 0:
        failures.append("window_bench --counts ended with status %d" % rc)
    for f in failures:
        print("FAILED " + f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
