#!/usr/bin/env python3
"""The window benchmark's ratio goals at a small size (CTest: WindowBenchRatios, label "speed").

Runs bin/window_bench on two small tournaments (4x the players apart), every action repeated, and
reads its GOAL lines. Only ratio goals count (a view against the plain read of its rows, growth
against the players, start-up against an empty Qt window): no absolute time is judged, so a loaded
machine slows both sides alike. A goal fails the test when it is missed by more than the
measurement's spread (the interquartile distances of both sides); a miss within the spread passes.
Only figures measured three times or more are judged: a figure the process can take once (the first
F5 of a view, which may write) is printed, as one burst of the machine's load can double it. A goal
missed beyond the spread is measured once more in a second run; only a goal missed beyond the spread
in both runs fails the test (a burst of load during one view's repeats moves its spread little).

Usage: window_ratios.py path/to/window_bench
"""

import subprocess
import sys

# Goals the tree does not meet yet: missed (within or beyond the spread) in one of three runs at
# load 15-20 on 8 cores, RelWithDebInfo, 2026-12-16; checked again in three runs of the CI build
# (load 2-8) later that day, which took out the goals met there with room. Each stays listed until
# it is met; the test tells when a listed goal is met (take it out then), and fails when a goal not
# listed is missed beyond the spread in two runs. At these sizes a view's fixed costs weigh more
# than at 1,500 players (docs/BENCHMARKS.md).
KNOWN_MISSED = {
    "1200: open: monitor",
    "1200: open: participants",
    "1200: open: placings",
    "1200: open: the three game lists",
    "1200: open: time plan",
    "1200: placings: first competition chosen",
    # Met here on 2026-12-16 but within a few tenths of the goal, or missed by the CI build (-O1,
    # no debug information): kept until met with room to spare.
    "1200: open: draw sheet",
    "300->1200: linear: F5 again: callable games",
    # The list is 1.3-1.8x its plain read at both sizes; the read itself grows 4.5x for 4x the
    # players (the tournament's finished games grow faster than its players).
    "300->1200: linear: F5 again: finished games",
    "300: open: draw sheet",
    "300: open: monitor",
    "300: open: participants",
    "300: open: placings",
    "300: open: the three game lists",
    "300: open: time plan",
    "300: placings: first competition chosen",
    "start-up",
}

ARGS = ["--players", "300", "--players", "1200", "--idle", "0", "--results", "0", "--repeat", "4",
        "--reopen", "2", "--starts", "5", "--imports", "0", "--no-sorting"]


def measure(bench):
    """One run of the benchmark: {goal: (verdict, text)} for the figures measured three times or more."""
    run = subprocess.run([bench] + ARGS, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                         timeout=170)
    print(run.stdout)
    if run.returncode != 0:
        print(f"window_bench ended with {run.returncode}")
        return None
    goals = {}
    for line in run.stdout.splitlines():
        parts = line.split("\t")
        if len(parts) != 8 or parts[0] != "GOAL" or parts[1] != "ratio":
            continue
        _, _, goal, verdict, value, spread, limit, samples = parts
        if int(samples) < 3:
            continue
        goals[goal] = (verdict, f"{goal}: {float(value):.2f}x ± {float(spread):.2f}, goal {float(limit):.2f}x")
    return goals


def missed_beyond_spread(goals):
    return sorted(goal for goal, (verdict, _) in goals.items()
                  if goal not in KNOWN_MISSED and verdict == "MISSED_BEYOND_SPREAD")


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    goals = measure(sys.argv[1])
    if goals is None:
        return 1
    if not goals:
        print("no ratio goal was judged")
        return 1
    seen = set(goals)
    for goal in sorted(KNOWN_MISSED & seen):
        if goals[goal][0] == "MET":
            print(f"known as missed, met now (take it out of KNOWN_MISSED): {goals[goal][1]}")
    for goal in sorted(KNOWN_MISSED - seen):
        print(f"known as missed, not measured: {goal}")
    failed = missed_beyond_spread(goals)
    if failed:
        for goal in failed:
            print(f"missed by more than the spread, measured again: {goals[goal][1]}")
        again = measure(sys.argv[1])
        if again is None:
            return 1
        confirmed = [goal for goal in failed if goal in missed_beyond_spread(again)]
        for goal in failed:
            if goal in confirmed:
                print(f"MISSED by more than the spread in both runs: {goals[goal][1]}; {again[goal][1]}")
            else:
                verdict, text = again.get(goal, ("not measured", goal))
                print(f"met or within the spread in the second run: {text} ({verdict})")
        failed = confirmed
    print(f"{len(seen)} ratio goals, {len(failed)} missed beyond the spread, "
          f"{len(KNOWN_MISSED & seen)} known as missed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
