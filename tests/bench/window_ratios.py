#!/usr/bin/env python3
"""The window benchmark's goals at a small size (CTest: WindowBenchRatios, label "speed").

Runs bin/window_bench on two small tournaments (4x the players apart), each size and each view's
first open and first F5 in processes of their own (three fresh processes a view, each after the
program's idle warm-up; the open right after the file opened, printed without goal, is left out),
every F5 three times on an unchanged file and three times after each kind of another connection's
commit, and reads its GOAL lines. Only ratio goals count: a view against the plain read of its rows in the
same state, growth against the read's growth, start-up against an empty Qt window, idle CPU as a
share of the wall time; no absolute time but the typed result's, which is judged with a margin.
A loaded machine slows both sides of a ratio alike.

- A ratio goal fails when it is missed by more than the measurement's spread (the interquartile
  distances of both sides); a miss within the spread passes.
- Idle: the share of a core with a view in front, less the empty Qt window's share measured in
  the same run, against IDLE_MARGIN x the goal (1 % of a core up to 1,500 players), with the
  spread of its slices.
- Typed result: the try at the 95th place from the fastest (of a few) against TYPED_MARGIN x the
  goal (50 ms up to 1,500 players): CPU time of the same work grows on a loaded two-core machine.
- A goal not measured (a view that did not open, a chooser not found) fails like a miss.
- A listed goal met with room (its ratio plus its spread under MET_WITH_ROOM x its limit) is told, to
  be taken out of the list.
- A goal missed beyond the spread, or not measured, is measured once more in a second run; only a
  goal failing in both runs fails the test (a burst of load during one view's repeats moves its
  spread little).

Usage: window_ratios.py path/to/window_bench
"""

import subprocess
import sys

ARGS = ["--players", "300", "--players", "1200", "--idle", "1", "--results", "5", "--repeat", "3",
        "--fresh", "3", "--early", "0", "--reopen", "0", "--starts", "5", "--imports", "0", "--no-sorting"]

# A loaded two-core machine: idle and typed results are judged against their goal times these.
IDLE_MARGIN = 1.5
TYPED_MARGIN = 2.0

# Goals the tree does not meet yet, each with its figure (the median of three runs of the CI build
# at load 9-16 on 8 cores, 2026-12-16, with their range; the first opens, the first stage or
# competition chosen and the placings' first F5 at load 18-25, on the file made with its standings,
# after the idle warm-up, on a screen of the window's size) and what stands in the way; "met, but near
# the goal" marks a goal met in those runs within 15 % of its limit, which one loaded run can miss.
# A goal stays listed until it is met with room (its ratio plus its spread below MET_WITH_ROOM x its
# limit): the test tells then to take it out, and fails when a goal not listed is missed beyond the
# spread in two runs. At these sizes a view's fixed costs weigh more than at 1,500 players
# (docs/BENCHMARKS.md).
KNOWN_MISSED = {
    "1200: F5 after a call: callable games":
        "4.4x (4.3-4.8x in three runs) its read of 9.43 ms after a call: an F5 after another connection's change refreshes all three game lists, not this pane's rows alone",
    "1200: F5 after a call: current games":
        "34.3x (33.8-40.8x in three runs) its read of 1.09 ms after a call: an F5 after another connection's change refreshes all three game lists, the current games' few rows pay for the callable and finished lists",
    "1200: F5 after a call: draw sheet":
        "met, but near the goal on a loaded machine: 2.8x (2.3-3.0x in three runs) its read of 3.05 ms after a call: the refresh's fixed costs (rows made, list repainted) weigh against a read of a few ms at this size",
    "1200: F5 after a call: finished games":
        "6.0x (5.8-6.2x in three runs) its read of 6.53 ms after a call: an F5 after another connection's change refreshes all three game lists, not this pane's rows alone",
    "1200: F5 after a call: participants":
        "met, but near the goal on a loaded machine: 2.8x (2.4-2.8x in three runs) its read of 3.50 ms after a call: the refresh's fixed costs (rows made, list repainted) weigh against a read of a few ms at this size",
    "1200: F5 after a call: placings":
        "10.7x (8.9-12.9x in three runs) its read of 1.36 ms after a call: the standings are computed anew after any commit",
    "1200: F5 after a rename: callable games":
        "4.9x (4.7-5.4x in three runs) its read of 8.95 ms after a rename: an F5 after another connection's change refreshes all three game lists, not this pane's rows alone",
    "1200: F5 after a rename: current games":
        "39.2x (34.3-39.8x in three runs) its read of 0.96 ms after a rename: an F5 after another connection's change refreshes all three game lists, the current games' few rows pay for the callable and finished lists",
    "1200: F5 after a rename: draw sheet":
        "3.0x (2.9-3.2x in three runs) its read of 2.95 ms after a rename: the refresh's fixed costs (rows made, list repainted) weigh against a read of a few ms at this size",
    "1200: F5 after a rename: finished games":
        "5.9x (5.8-6.4x in three runs) its read of 6.44 ms after a rename: an F5 after another connection's change refreshes all three game lists, not this pane's rows alone",
    "1200: F5 after a rename: participants":
        "2.7x (2.4-3.3x in three runs) its read of 3.40 ms after a rename: the refresh's fixed costs (rows made, list repainted) weigh against a read of a few ms at this size",
    "1200: F5 after a rename: placings":
        "10.1x (8.8-10.6x in three runs) its read of 1.40 ms after a rename: the standings are computed anew after any commit",
    "1200: F5 after a result: callable games":
        "4.2x (4.2-4.5x in three runs) its read of 9.08 ms after a result: an F5 after another connection's change refreshes all three game lists, not this pane's rows alone",
    "1200: F5 after a result: current games":
        "44.1x (32.4-45.8x in three runs) its read of 0.99 ms after a result: an F5 after another connection's change refreshes all three game lists, the current games' few rows pay for the callable and finished lists",
    "1200: F5 after a result: draw sheet":
        "2.7x (2.5-4.6x in three runs) its read of 3.03 ms after a result: the refresh's fixed costs (rows made, list repainted) weigh against a read of a few ms at this size",
    "1200: F5 after a result: finished games":
        "7.2x (6.5-7.4x in three runs) its read of 6.22 ms after a result: an F5 after another connection's change refreshes all three game lists, not this pane's rows alone",
    "1200: F5 after a result: participants":
        "met, but near the goal on a loaded machine: 2.8x (2.4-2.8x in three runs) its read of 3.48 ms after a result: the refresh's fixed costs (rows made, list repainted) weigh against a read of a few ms at this size",
    "1200: F5 after a result: placings":
        "9.1x (8.3-9.8x in three runs) its read of 1.47 ms after a result: the standings are computed anew after any commit",
    "1200: F5 after a result: time plan":
        "met, but near the goal on a loaded machine: 2.1x (2.1-2.7x in three runs) its read of 15.34 ms after a result: the rows made anew and the follow-up check after a change",
    "1200: F5 again: current games":
        "met, but near the goal on a loaded machine: 1.9x (1.8-2.7x in three runs) the warm read of 0.49 ms: the refresh's fixed costs weigh against a read of a few ms at this size",
    "1200: draw sheet: first stage chosen":
        "7.2x (7.2-7.9x in three runs) the warm read of 2.06 ms: the first sheet laid out in the process (fonts, page cuts)",
    "1200: first F5: current games":
        "8.7x (8.3-11.6x in three runs) the warm read of 0.49 ms: an F5 in the pane refreshes all three game lists against the current games' few rows",
    "1200: first F5: finished games":
        "met, but near the goal on a loaded machine: 2.7x (2.6-3.0x in three runs) the warm read of 5.27 ms: the first F5 in a process prepares what the later ones reuse",
    "1200: first F5: placings":
        "16.9x (15.0-17.0x in three runs) the warm read of 0.82 ms: the first F5 computes the standings and compares them with the stored ones (up to date: it writes nothing)",
    "1200: first open: draw sheet":
        "4.8x (4.1-6.1x in three runs) the cold read of 3.03 ms: the first open after the idle warm-up still pays one-time costs the warm-up does not take (statements prepared, style, the view's widgets)",
    "1200: first open: monitor":
        "11.5x (11.0-11.9x in three runs) the cold read of 3.03 ms: the first open after the idle warm-up still pays one-time costs the warm-up does not take (statements prepared, style, the view's widgets)",
    "1200: first open: participants":
        "8.4x (7.6-9.3x in three runs) the cold read of 3.84 ms: the first open after the idle warm-up still pays one-time costs the warm-up does not take (statements prepared, style, the view's widgets)",
    "1200: first open: placings":
        "11.1x (10.7-11.4x in three runs) the cold read of 1.35 ms: the first open after the idle warm-up still pays one-time costs the warm-up does not take (statements prepared, style, the view's widgets)",
    "1200: first open: the three game lists":
        "3.9x (3.8-3.9x in three runs) the cold read of 14.5 ms: the first open after the idle warm-up still pays one-time costs the warm-up does not take (statements prepared, style, the view's widgets)",
    "1200: first open: time plan":
        "met, but near the goal on a loaded machine: 2.8x (2.7-3.5x in three runs) the cold read of 16.3 ms: the first open after the idle warm-up still pays one-time costs the warm-up does not take (statements prepared, style, the view's widgets)",
    "1200: placings: first competition chosen":
        "12.7x (12.0-15.0x in three runs) the warm read of 0.82 ms: the event's ranked rows made and shown the first time in the process (the file holds its standings now; before, its rows were unranked)",
    "300: F5 after a call: callable games":
        "6.4x (5.5-6.6x in three runs) its read of 2.32 ms after a call: an F5 after another connection's change refreshes all three game lists, not this pane's rows alone",
    "300: F5 after a call: current games":
        "26.6x (24.9-44.6x in three runs) its read of 0.53 ms after a call: an F5 after another connection's change refreshes all three game lists, the current games' few rows pay for the callable and finished lists",
    "300: F5 after a call: draw sheet":
        "3.1x (2.5-3.4x in three runs) its read of 1.53 ms after a call: the refresh's fixed costs (rows made, list repainted) weigh against a read of a few ms at this size",
    "300: F5 after a call: finished games":
        "7.8x (7.3-9.8x in three runs) its read of 1.85 ms after a call: an F5 after another connection's change refreshes all three game lists, not this pane's rows alone",
    "300: F5 after a call: participants":
        "3.4x (3.4-4.0x in three runs) its read of 1.18 ms after a call: the refresh's fixed costs (rows made, list repainted) weigh against a read of a few ms at this size",
    "300: F5 after a call: placings":
        "11.0x (6.8-13.6x in three runs) its read of 0.78 ms after a call: the standings are computed anew after any commit",
    "300: F5 after a call: time plan":
        "3.9x (3.3-4.2x in three runs) its read of 4.55 ms after a call: the rows made anew and the follow-up check after a change",
    "300: F5 after a rename: callable games":
        "5.6x (5.4-7.2x in three runs) its read of 2.32 ms after a rename: an F5 after another connection's change refreshes all three game lists, not this pane's rows alone",
    "300: F5 after a rename: current games":
        "27.3x (25.4-33.2x in three runs) its read of 0.52 ms after a rename: an F5 after another connection's change refreshes all three game lists, the current games' few rows pay for the callable and finished lists",
    "300: F5 after a rename: draw sheet":
        "3.1x (2.2-3.5x in three runs) its read of 1.64 ms after a rename: the refresh's fixed costs (rows made, list repainted) weigh against a read of a few ms at this size",
    "300: F5 after a rename: finished games":
        "6.8x (6.8-7.0x in three runs) its read of 1.90 ms after a rename: an F5 after another connection's change refreshes all three game lists, not this pane's rows alone",
    "300: F5 after a rename: participants":
        "3.8x (3.7-3.9x in three runs) its read of 1.13 ms after a rename: the refresh's fixed costs (rows made, list repainted) weigh against a read of a few ms at this size",
    "300: F5 after a rename: placings":
        "6.8x (6.0-13.0x in three runs) its read of 0.83 ms after a rename: the standings are computed anew after any commit",
    "300: F5 after a rename: time plan":
        "4.0x (3.6-4.7x in three runs) its read of 4.20 ms after a rename: the rows made anew and the follow-up check after a change",
    "300: F5 after a result: callable games":
        "6.2x (5.9-7.2x in three runs) its read of 2.35 ms after a result: an F5 after another connection's change refreshes all three game lists, not this pane's rows alone",
    "300: F5 after a result: current games":
        "31.1x (27.8-41.5x in three runs) its read of 0.47 ms after a result: an F5 after another connection's change refreshes all three game lists, the current games' few rows pay for the callable and finished lists",
    "300: F5 after a result: draw sheet":
        "3.3x (3.0-4.0x in three runs) its read of 1.57 ms after a result: the refresh's fixed costs (rows made, list repainted) weigh against a read of a few ms at this size",
    "300: F5 after a result: finished games":
        "7.2x (6.7-7.4x in three runs) its read of 1.89 ms after a result: an F5 after another connection's change refreshes all three game lists, not this pane's rows alone",
    "300: F5 after a result: participants":
        "3.5x (2.5-4.4x in three runs) its read of 1.22 ms after a result: the refresh's fixed costs (rows made, list repainted) weigh against a read of a few ms at this size",
    "300: F5 after a result: placings":
        "9.1x (6.9-11.7x in three runs) its read of 0.79 ms after a result: the standings are computed anew after any commit",
    "300: F5 after a result: time plan":
        "4.2x (4.2-4.6x in three runs) its read of 4.05 ms after a result: the rows made anew and the follow-up check after a change",
    "300: F5 again: callable games":
        "met, but near the goal on a loaded machine: 2.6x (1.9-2.7x in three runs) the warm read of 1.82 ms: the refresh's fixed costs weigh against a read of a few ms at this size",
    "300: F5 again: current games":
        "3.8x (3.0-3.8x in three runs) the warm read of 0.15 ms: the refresh's fixed costs weigh against a read of a few ms at this size",
    "300: F5 again: finished games":
        "met, but near the goal on a loaded machine: 2.1x (2.0-2.7x in three runs) the warm read of 1.45 ms: the refresh's fixed costs weigh against a read of a few ms at this size",
    "300: F5 again: participants":
        "2.6x (1.6-4.0x in three runs) the warm read of 0.83 ms: the refresh's fixed costs weigh against a read of a few ms at this size",
    "300: draw sheet: first stage chosen":
        "14.3x (13.4-15.0x in three runs) the warm read of 0.92 ms: the first sheet laid out in the process (fonts, page cuts)",
    "300: first F5: callable games":
        "3.1x (3.0-4.1x in three runs) the warm read of 1.82 ms: the first F5 in a process prepares what the later ones reuse",
    "300: first F5: current games":
        "18.5x (18.2-23.3x in three runs) the warm read of 0.15 ms: an F5 in the pane refreshes all three game lists against the current games' few rows",
    "300: first F5: finished games":
        "3.3x (3.2-4.5x in three runs) the warm read of 1.45 ms: the first F5 in a process prepares what the later ones reuse",
    "300: first F5: participants":
        "3.0x (2.5-3.0x in three runs) the warm read of 0.83 ms: the first F5 in a process prepares what the later ones reuse",
    "300: first F5: placings":
        "30.6x (30.1-43.5x in three runs) the warm read of 0.36 ms: the first F5 computes the standings and compares them with the stored ones (up to date: it writes nothing)",
    "300: first F5: time plan":
        "2.5x (2.5-3.8x in three runs) the warm read of 4.00 ms: the first F5 in a process prepares what the later ones reuse",
    "300: first open: draw sheet":
        "7.0x (6.7-8.3x in three runs) the cold read of 1.85 ms: the first open after the idle warm-up still pays one-time costs the warm-up does not take (statements prepared, style, the view's widgets)",
    "300: first open: monitor":
        "15.4x (14.2-16.3x in three runs) the cold read of 1.85 ms: the first open after the idle warm-up still pays one-time costs the warm-up does not take (statements prepared, style, the view's widgets)",
    "300: first open: participants":
        "17.4x (14.7-18.3x in three runs) the cold read of 1.44 ms: the first open after the idle warm-up still pays one-time costs the warm-up does not take (statements prepared, style, the view's widgets)",
    "300: first open: placings":
        "22.4x (18.4-24.1x in three runs) the cold read of 0.84 ms: the first open after the idle warm-up still pays one-time costs the warm-up does not take (statements prepared, style, the view's widgets)",
    "300: first open: the three game lists":
        "9.7x (9.4-10.7x in three runs) the cold read of 4.25 ms: the first open after the idle warm-up still pays one-time costs the warm-up does not take (statements prepared, style, the view's widgets)",
    "300: first open: time plan":
        "6.3x (5.4-7.0x in three runs) the cold read of 4.77 ms: the first open after the idle warm-up still pays one-time costs the warm-up does not take (statements prepared, style, the view's widgets)",
    "300: placings: first competition chosen":
        "36.6x (34.1-41.8x in three runs) the warm read of 0.36 ms: the event's ranked rows made and shown the first time in the process (the file holds its standings now; before, its rows were unranked)",
    "300->1200: linear: F5 after a call: current games":
        "2.82x for the read's 2.08x (1.8-2.9x in three runs): an F5 in any pane refreshes all three game lists, so the pane's cost grows with the callable and finished games, not its own rows",
    "300->1200: linear: F5 after a call: draw sheet":
        "met, but near the goal on a loaded machine: 1.65x for the read's 1.82x (1.6-1.8x in three runs): the refresh's work beside the read grows faster than the read",
    "300->1200: linear: F5 after a call: placings":
        "1.97x for the read's 1.68x (1.3-2.3x in three runs): the refresh's work beside the read grows faster than the read",
    "300->1200: linear: F5 after a rename: current games":
        "2.36x for the read's 1.88x (2.4-2.9x in three runs): an F5 in any pane refreshes all three game lists, so the pane's cost grows with the callable and finished games, not its own rows",
    "300->1200: linear: F5 after a rename: draw sheet":
        "1.75x for the read's 1.68x (1.6-1.9x in three runs): the refresh's work beside the read grows faster than the read",
    "300->1200: linear: F5 after a rename: finished games":
        "met, but near the goal on a loaded machine: 2.94x for the read's 3.39x (2.2-3.2x in three runs): an F5 in any pane refreshes all three game lists, so the pane's cost grows with the callable and finished games, not its own rows",
    "300->1200: linear: F5 after a rename: placings":
        "2.80x for the read's 1.73x (1.2-2.9x in three runs): the refresh's work beside the read grows faster than the read",
    "300->1200: linear: F5 after a result: current games":
        "3.33x for the read's 2.36x (2.1-3.4x in three runs): an F5 in any pane refreshes all three game lists, so the pane's cost grows with the callable and finished games, not its own rows",
    "300->1200: linear: F5 after a result: draw sheet":
        "1.81x for the read's 2.01x (1.3-2.6x in three runs): the refresh's work beside the read grows faster than the read",
    "300->1200: linear: F5 after a result: finished games":
        "met, but near the goal on a loaded machine: 3.26x for the read's 3.34x (2.5-3.4x in three runs): an F5 in any pane refreshes all three game lists, so the pane's cost grows with the callable and finished games, not its own rows",
    "300->1200: linear: F5 after a result: participants":
        "met, but near the goal on a loaded machine: 2.08x for the read's 2.85x (1.8-2.3x in three runs): the refresh's work beside the read grows faster than the read",
    "300->1200: linear: F5 after a result: placings":
        "1.84x for the read's 1.85x (1.6-2.6x in three runs): the refresh's work beside the read grows faster than the read",
    "300->1200: linear: F5 again: draw sheet":
        "met, but near the goal on a loaded machine: 1.76x for the read's 2.30x (1.7-2.2x in three runs): the refresh's work beside the read grows faster than the read",
    "300->1200: linear: F5 again: finished games":
        "3.64x for the read's 3.65x (3.2-4.2x in three runs): an F5 in any pane refreshes all three game lists, so the pane's cost grows with the callable and finished games, not its own rows",
    "300->1200: linear: F5 again: participants":
        "2.43x for the read's 3.52x (1.7-2.8x in three runs): the refresh's work beside the read grows faster than the read",
    "300->1200: linear: first F5: draw sheet":
        "met, but near the goal on a loaded machine: 2.18x for the read's 2.30x (1.9-2.4x in three runs): the refresh's work beside the read grows faster than the read",
    "300->1200: linear: first open: participants":
        "met, but near the goal on a loaded machine: 1.29x for the read's 2.29x (1.3-1.3x in three runs): the first open's one-time costs weigh most at 300 players",
    "start-up":
        "2.8x (2.7-2.9x in three runs) an empty Qt window: libraries and plug-ins a start without a file does not use (Qt Network for the computers' channel, image formats, print support)",
}
MET_WITH_ROOM = 0.85


def judge(value, spread, limit):
    if value <= limit:
        return "MET"
    return "MISSED_BEYOND_SPREAD" if value - spread > limit else "MISSED"


def measure(bench):
    """One run of the benchmark: {goal: (verdict, text)}."""
    run = subprocess.run([bench] + ARGS, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                         timeout=300)
    print(run.stdout)
    if run.returncode != 0:
        print(f"window_bench ended with {run.returncode}")
        return None
    goals = {}
    for line in run.stdout.splitlines():
        parts = line.split("\t")
        if len(parts) != 9 or parts[0] != "GOAL":
            continue
        _, kind, goal, verdict, value, spread, limit, samples, base = parts
        value, spread, limit, base = float(value), float(spread), float(limit), float(base)
        if verdict == "NOT_MEASURED":
            goals[goal] = (verdict, f"{goal}: not measured")
        elif kind == "ratio":
            if verdict == "MET" and value + spread > MET_WITH_ROOM * limit:
                verdict = "MET_NEAR"
            goals[goal] = (verdict, f"{goal}: {value:.2f}x ± {spread:.2f}, goal {limit:.2f}x ({samples} samples)")
        elif kind == "idle":
            over = value - base
            goals[goal] = (judge(over, spread, IDLE_MARGIN * limit),
                           f"{goal}: {value:.2f} % of a core less the empty window's {base:.2f} % = {over:.2f} % "
                           f"± {spread:.2f}, goal {limit:.2f} % x {IDLE_MARGIN}")
        elif kind == "typed":
            # The benchmark marks a result that was not stored as missed whatever its time.
            stored = not (verdict == "MISSED_BEYOND_SPREAD" and value <= limit)
            goals[goal] = (judge(value, spread, TYPED_MARGIN * limit) if stored else verdict,
                           f"{goal}: {value:.1f} ms at the 95th place{'' if stored else ', NOT STORED'}, "
                           f"goal {limit:.0f} ms x {TYPED_MARGIN}")
    return goals


def failing(goals):
    return sorted(goal for goal, (verdict, _) in goals.items()
                  if verdict == "NOT_MEASURED" or (goal not in KNOWN_MISSED and verdict == "MISSED_BEYOND_SPREAD"))


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    goals = measure(sys.argv[1])
    if goals is None:
        return 1
    if not goals:
        print("no goal was judged")
        return 1
    seen = set(goals)
    for goal in sorted(KNOWN_MISSED.keys() & seen):
        if goals[goal][0] == "MET":
            print(f"known as missed, met now (take it out of KNOWN_MISSED): {goals[goal][1]} "
                  f"(listed: {KNOWN_MISSED[goal]})")
    for goal in sorted(KNOWN_MISSED.keys() - seen):
        print(f"known as missed, not in the benchmark's goals (take it out of KNOWN_MISSED): {goal}")
    failed = failing(goals)
    if failed:
        for goal in failed:
            print(f"failed, measured again: {goals[goal][1]}")
        again = measure(sys.argv[1])
        if again is None:
            return 1
        confirmed = [goal for goal in failed if goal in failing(again)]
        for goal in failed:
            if goal in confirmed:
                print(f"FAILED in both runs: {goals[goal][1]}; {again[goal][1]}")
            else:
                verdict, text = again.get(goal, ("not measured", goal))
                print(f"met or within the spread in the second run: {text} ({verdict})")
        failed = confirmed
    print(f"{len(seen)} goals, {len(failed)} failed, {len(KNOWN_MISSED.keys() & seen)} known as missed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
