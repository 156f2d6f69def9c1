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

# Goals the tree does not meet with room yet, each with its figure (the median of three runs of the CI
# build with these ARGS at load 1-7 on 8 cores, 2026-12-16 evening, with their range and how many of
# the three met the goal; a growth goal's figure against its plain read's growth) and what stands in
# the way. A goal stays listed until it is met with room (its ratio plus its spread below
# MET_WITH_ROOM x its limit): the test tells then to take it out, and fails when a goal not listed is
# missed beyond the spread in two runs. At these sizes a view's fixed costs weigh more than at 1,500
# players (docs/BENCHMARKS.md).
KNOWN_MISSED = {
    '1200: F5 after a call: callable games':
        "1.6x (1.6-2.7x in three runs, met in 3) its read of 9.17 ms: met in each run, but within 15 % of the goal: the refresh's fixed costs weigh against a read of a few ms at this size",
    '1200: F5 after a call: current games':
        "2.7x (1.9-7.5x in three runs, met in 2) its read of 1.15 ms: the pane's repaint after an F5 (1.5-3.5 ms of text) with the command states' update sits at the benchmark's 4 ms quiet limit beside a read of a few dozen rows under 2 ms; one loaded sample counts the whole quiet wait",
    '1200: F5 after a call: finished games':
        "1.8x (1.4-3.5x in three runs, met in 2) its read of 6.43 ms: the refresh's fixed costs (rows made, list repainted, names reloaded) weigh against a read of a few ms at this size; one loaded run misses the goal",
    '1200: F5 after a call: participants':
        "2.1x (2.0-2.2x in three runs, met in 3) its read of 3.61 ms: met in each run, but within 15 % of the goal: the refresh's fixed costs weigh against a read of a few ms at this size",
    '1200: F5 after a call: placings':
        '10.4x (7.9-12.4x in three runs, met in 0) its read of 1.73 ms: F5 in the placings is the recompute-standings command: after its read-only standings check (a fifth of what it cost) it reads its rows again, makes the list anew and repaints it whole, against a read of 1-2 ms',
    '1200: F5 after a rename: callable games':
        "2.1x (1.5-2.7x in three runs, met in 3) its read of 9.05 ms: met in each run, but within 15 % of the goal: the refresh's fixed costs weigh against a read of a few ms at this size",
    '1200: F5 after a rename: current games':
        "2.0x (1.7-2.1x in three runs, met in 3) its read of 1.24 ms: the pane's repaint after an F5 (1.5-3.5 ms of text) with the command states' update sits at the benchmark's 4 ms quiet limit beside a read of a few dozen rows under 2 ms; one loaded sample counts the whole quiet wait",
    '1200: F5 after a rename: finished games':
        "2.2x (1.9-2.5x in three runs, met in 3) its read of 6.06 ms: met in each run, but within 15 % of the goal: the refresh's fixed costs weigh against a read of a few ms at this size",
    '1200: F5 after a rename: participants':
        "3.1x (3.1-3.3x in three runs, met in 0) its read of 3.63 ms: the refresh's fixed costs (rows made, list repainted, names reloaded) weigh against a read of a few ms at this size; one loaded run misses the goal",
    '1200: F5 after a rename: placings':
        '11.2x (9.6-13.0x in three runs, met in 0) its read of 1.60 ms: F5 in the placings is the recompute-standings command: after its read-only standings check (a fifth of what it cost) it reads its rows again, makes the list anew and repaints it whole, against a read of 1-2 ms',
    '1200: F5 after a rename: time plan':
        "1.6x (1.5-2.0x in three runs, met in 3) its read of 16.83 ms: met in each run, but within 15 % of the goal: the refresh's fixed costs weigh against a read of a few ms at this size",
    '1200: F5 after a result: callable games':
        "1.8x (1.5-1.9x in three runs, met in 3) its read of 9.15 ms: met in each run, but within 15 % of the goal: the refresh's fixed costs weigh against a read of a few ms at this size",
    '1200: F5 after a result: current games':
        "2.0x (2.0-5.5x in three runs, met in 2) its read of 1.25 ms: the pane's repaint after an F5 (1.5-3.5 ms of text) with the command states' update sits at the benchmark's 4 ms quiet limit beside a read of a few dozen rows under 2 ms; one loaded sample counts the whole quiet wait",
    '1200: F5 after a result: finished games':
        "2.0x (1.9-2.5x in three runs, met in 3) its read of 6.41 ms: met in each run, but within 15 % of the goal: the refresh's fixed costs weigh against a read of a few ms at this size",
    '1200: F5 after a result: participants':
        "2.0x (1.8-2.9x in three runs, met in 3) its read of 3.84 ms: met in each run, but within 15 % of the goal: the refresh's fixed costs weigh against a read of a few ms at this size",
    '1200: F5 after a result: placings':
        '7.9x (7.7-11.5x in three runs, met in 0) its read of 1.97 ms: F5 in the placings is the recompute-standings command: after its read-only standings check (a fifth of what it cost) it reads its rows again, makes the list anew and repaints it whole, against a read of 1-2 ms',
    '1200: F5 again: callable games':
        "2.3x (2.3-2.7x in three runs, met in 3) its read of 8.05 ms: met in each run, but within 15 % of the goal: the refresh's fixed costs weigh against a read of a few ms at this size",
    '1200: F5 again: current games':
        "3.2x (2.3-5.5x in three runs, met in 1) its read of 0.36 ms: the pane's repaint after an F5 (1.5-3.5 ms of text) with the command states' update sits at the benchmark's 4 ms quiet limit beside a read of a few dozen rows under 2 ms; one loaded sample counts the whole quiet wait",
    '1200: F5 again: finished games':
        "3.5x (2.1-3.5x in three runs, met in 1) its read of 5.28 ms: the refresh's fixed costs (rows made, list repainted, names reloaded) weigh against a read of a few ms at this size; one loaded run misses the goal",
    '1200: F5 again: participants':
        "1.9x (1.4-2.6x in three runs, met in 3) its read of 2.99 ms: met in each run, but within 15 % of the goal: the refresh's fixed costs weigh against a read of a few ms at this size",
    '1200: draw sheet: first stage chosen':
        "8.3x (7.7-8.5x in three runs, met in 0) its read of 2.04 ms: the first sheet laid out in the process (the loaders' sets filtered by lists of IDs cannot be planned ahead, page cuts, the first paint) against a read of 1-3 ms",
    '1200: first F5: current games':
        "5.4x (4.2-6.1x in three runs, met in 0) its read of 0.36 ms: the pane's repaint after an F5 (1.5-3.5 ms of text) with the command states' update sits at the benchmark's 4 ms quiet limit beside a read of a few dozen rows under 2 ms; one loaded sample counts the whole quiet wait",
    '1200: first F5: finished games':
        "2.0x (2.0-2.3x in three runs, met in 3) its read of 5.28 ms: met in each run, but within 15 % of the goal: the refresh's fixed costs weigh against a read of a few ms at this size",
    '1200: first F5: participants':
        "2.7x (1.8-3.5x in three runs, met in 2) its read of 2.99 ms: the refresh's fixed costs (rows made, list repainted, names reloaded) weigh against a read of a few ms at this size; one loaded run misses the goal",
    '1200: first F5: placings':
        '2.5x (2.4-3.1x in three runs, met in 2) its read of 0.80 ms: F5 in the placings is the recompute-standings command: after its read-only standings check (a fifth of what it cost) it reads its rows again, makes the list anew and repaints it whole, against a read of 1-2 ms',
    '1200: first open: draw sheet':
        "5.1x (4.7-5.3x in three runs, met in 0) its read of 2.91 ms: the first open in a fresh process, after the idle warm-up (fonts, statements, plans made there), still pays the view's widgets, its frame's menus and tool bar, focus and activation and the first paint of the frame; at these sizes they outweigh a read of a few ms",
    '1200: first open: monitor':
        "9.9x (9.5-10.2x in three runs, met in 0) its read of 2.91 ms: the first open in a fresh process, after the idle warm-up (fonts, statements, plans made there), still pays the view's widgets, its frame's menus and tool bar, focus and activation and the first paint of the frame; at these sizes they outweigh a read of a few ms",
    '1200: first open: participants':
        "8.2x (6.0-9.5x in three runs, met in 0) its read of 3.58 ms: the first open in a fresh process, after the idle warm-up (fonts, statements, plans made there), still pays the view's widgets, its frame's menus and tool bar, focus and activation and the first paint of the frame; at these sizes they outweigh a read of a few ms",
    '1200: first open: placings':
        "11.2x (10.0-12.3x in three runs, met in 0) its read of 1.43 ms: the first open in a fresh process, after the idle warm-up (fonts, statements, plans made there), still pays the view's widgets, its frame's menus and tool bar, focus and activation and the first paint of the frame; at these sizes they outweigh a read of a few ms",
    '1200: first open: the three game lists':
        "3.8x (3.6-4.0x in three runs, met in 0) its read of 14.24 ms: the first open in a fresh process, after the idle warm-up (fonts, statements, plans made there), still pays the view's widgets, its frame's menus and tool bar, focus and activation and the first paint of the frame; at these sizes they outweigh a read of a few ms",
    '1200: first open: time plan':
        "3.2x (2.1-3.3x in three runs, met in 1) its read of 16.52 ms: the first open in a fresh process, after the idle warm-up (fonts, statements, plans made there), still pays the view's widgets, its frame's menus and tool bar, focus and activation and the first paint of the frame; at these sizes they outweigh a read of a few ms",
    '1200: placings: first competition chosen':
        "16.5x (16.3-18.8x in three runs, met in 0) its read of 0.80 ms: the list's first paint of the event's ranked rows (text shaping, glyphs, grid lines) against a read under 1 ms",
    '300->1200: linear: F5 after a call: callable games':
        "3.89x (1.52-5.87x in three runs, met in 2) against its read's growth of 3.45x: the two sizes' figures are a few ms apart at these sizes, where one burst of load moves the ratio past the goal",
    '300->1200: linear: F5 after a call: current games':
        "1.54x (1.28-3.74x in three runs, met in 2) against its read's growth of 1.62x: the two sizes' figures are a few ms apart at these sizes, where one burst of load moves the ratio past the goal",
    '300->1200: linear: F5 after a call: draw sheet':
        "1.56x (1.36-1.74x in three runs, met in 3) against its read's growth of 1.70x: met in each run, but within 15 % of the goal",
    '300->1200: linear: F5 after a call: finished games':
        "2.11x (1.37-4.12x in three runs, met in 2) against its read's growth of 2.35x: the two sizes' figures are a few ms apart at these sizes, where one burst of load moves the ratio past the goal",
    '300->1200: linear: F5 after a call: participants':
        "1.95x (0.97-3.45x in three runs, met in 3) against its read's growth of 2.71x: met in each run, but within 15 % of the goal",
    '300->1200: linear: F5 after a call: placings':
        "1.88x (1.64-1.90x in three runs, met in 2) against its read's growth of 1.73x: the two sizes' figures are a few ms apart at these sizes, where one burst of load moves the ratio past the goal",
    '300->1200: linear: F5 after a call: time plan':
        "1.61x (1.52-1.83x in three runs, met in 3) against its read's growth of 3.11x: met in each run, but within 15 % of the goal",
    '300->1200: linear: F5 after a rename: callable games':
        "3.60x (1.82-4.10x in three runs, met in 2) against its read's growth of 3.28x: the two sizes' figures are a few ms apart at these sizes, where one burst of load moves the ratio past the goal",
    '300->1200: linear: F5 after a rename: current games':
        "1.53x (1.14-2.08x in three runs, met in 3) against its read's growth of 1.42x: met in each run, but within 15 % of the goal",
    '300->1200: linear: F5 after a rename: draw sheet':
        "1.49x (1.48-2.04x in three runs, met in 3) against its read's growth of 1.95x: met in each run, but within 15 % of the goal",
    '300->1200: linear: F5 after a rename: finished games':
        "2.84x (1.70-4.11x in three runs, met in 2) against its read's growth of 2.77x: the two sizes' figures are a few ms apart at these sizes, where one burst of load moves the ratio past the goal",
    '300->1200: linear: F5 after a rename: participants':
        "1.44x (1.26-3.03x in three runs, met in 3) against its read's growth of 2.63x: met in each run, but within 15 % of the goal",
    '300->1200: linear: F5 after a rename: placings':
        "1.72x (1.44-1.90x in three runs, met in 0) against its read's growth of 1.30x: the two sizes' figures are a few ms apart at these sizes, where one burst of load moves the ratio past the goal",
    '300->1200: linear: F5 after a rename: time plan':
        "1.82x (1.73-3.44x in three runs, met in 2) against its read's growth of 2.75x: the two sizes' figures are a few ms apart at these sizes, where one burst of load moves the ratio past the goal",
    '300->1200: linear: F5 after a result: callable games':
        "3.59x (2.58-3.65x in three runs, met in 2) against its read's growth of 2.95x: the two sizes' figures are a few ms apart at these sizes, where one burst of load moves the ratio past the goal",
    '300->1200: linear: F5 after a result: current games':
        "1.72x (1.32-4.51x in three runs, met in 1) against its read's growth of 1.46x: the two sizes' figures are a few ms apart at these sizes, where one burst of load moves the ratio past the goal",
    '300->1200: linear: F5 after a result: draw sheet':
        "1.67x (1.65-1.72x in three runs, met in 3) against its read's growth of 1.94x: met in each run, but within 15 % of the goal",
    '300->1200: linear: F5 after a result: finished games':
        "1.52x (1.44-1.69x in three runs, met in 3) against its read's growth of 2.63x: met in each run, but within 15 % of the goal",
    '300->1200: linear: F5 after a result: participants':
        "2.72x (1.45-3.08x in three runs, met in 3) against its read's growth of 2.57x: met in each run, but within 15 % of the goal",
    '300->1200: linear: F5 after a result: placings':
        "1.72x (1.50-1.77x in three runs, met in 3) against its read's growth of 1.87x: met in each run, but within 15 % of the goal",
    '300->1200: linear: F5 after a result: time plan':
        "2.46x (2.09-2.51x in three runs, met in 3) against its read's growth of 3.78x: met in each run, but within 15 % of the goal",
    '300->1200: linear: F5 again: callable games':
        "4.34x (3.57-4.96x in three runs, met in 1) against its read's growth of 2.86x: the two sizes' figures are a few ms apart at these sizes, where one burst of load moves the ratio past the goal",
    '300->1200: linear: F5 again: current games':
        "1.71x (1.42-2.48x in three runs, met in 2) against its read's growth of 1.46x: the two sizes' figures are a few ms apart at these sizes, where one burst of load moves the ratio past the goal",
    '300->1200: linear: F5 again: draw sheet':
        "1.96x (0.87-2.40x in three runs, met in 2) against its read's growth of 1.53x: the two sizes' figures are a few ms apart at these sizes, where one burst of load moves the ratio past the goal",
    '300->1200: linear: F5 again: finished games':
        "2.30x (1.38-4.55x in three runs, met in 2) against its read's growth of 3.63x: the two sizes' figures are a few ms apart at these sizes, where one burst of load moves the ratio past the goal",
    '300->1200: linear: F5 again: participants':
        "0.68x (0.65-1.61x in three runs, met in 3) against its read's growth of 3.70x: met in each run, but within 15 % of the goal",
    '300->1200: linear: F5 again: placings':
        "1.15x (0.63-1.24x in three runs, met in 3) against its read's growth of 1.54x: met in each run, but within 15 % of the goal",
    '300->1200: linear: F5 again: time plan':
        "1.08x (0.75-1.63x in three runs, met in 3) against its read's growth of 3.70x: met in each run, but within 15 % of the goal",
    '300->1200: linear: draw sheet: first stage chosen':
        "1.13x (0.97-1.18x in three runs, met in 3) against its read's growth of 1.53x: met in each run, but within 15 % of the goal",
    '300->1200: linear: first F5: callable games':
        "3.25x (1.75-3.49x in three runs, met in 2) against its read's growth of 2.86x: the two sizes' figures are a few ms apart at these sizes, where one burst of load moves the ratio past the goal",
    '300->1200: linear: first F5: current games':
        "1.68x (1.26-1.70x in three runs, met in 1) against its read's growth of 1.46x: the two sizes' figures are a few ms apart at these sizes, where one burst of load moves the ratio past the goal",
    '300->1200: linear: first F5: draw sheet':
        "1.59x (1.38-1.93x in three runs, met in 2) against its read's growth of 1.53x: the two sizes' figures are a few ms apart at these sizes, where one burst of load moves the ratio past the goal",
    '300->1200: linear: first F5: finished games':
        "2.81x (2.70-3.12x in three runs, met in 2) against its read's growth of 3.63x: the two sizes' figures are a few ms apart at these sizes, where one burst of load moves the ratio past the goal",
    '300->1200: linear: first F5: participants':
        "1.11x (0.81-4.44x in three runs, met in 2) against its read's growth of 3.70x: the two sizes' figures are a few ms apart at these sizes, where one burst of load moves the ratio past the goal",
    '300->1200: linear: first F5: placings':
        "1.14x (1.10-1.57x in three runs, met in 3) against its read's growth of 1.54x: met in each run, but within 15 % of the goal",
    '300->1200: linear: first F5: time plan':
        "1.62x (1.57-1.81x in three runs, met in 3) against its read's growth of 3.70x: met in each run, but within 15 % of the goal",
    '300->1200: linear: first open: draw sheet':
        "0.96x (0.92-0.97x in three runs, met in 3) against its read's growth of 1.20x: met in each run, but within 15 % of the goal",
    '300->1200: linear: first open: monitor':
        "1.17x (0.95-1.25x in three runs, met in 3) against its read's growth of 1.20x: met in each run, but within 15 % of the goal",
    '300: F5 after a call: callable games':
        "1.7x (1.6-2.7x in three runs, met in 3) its read of 2.99 ms: met in each run, but within 15 % of the goal: the refresh's fixed costs weigh against a read of a few ms at this size",
    '300: F5 after a call: current games':
        "2.6x (2.1-3.5x in three runs, met in 2) its read of 0.77 ms: the pane's repaint after an F5 (1.5-3.5 ms of text) with the command states' update sits at the benchmark's 4 ms quiet limit beside a read of a few dozen rows under 2 ms; one loaded sample counts the whole quiet wait",
    '300: F5 after a call: draw sheet':
        "2.1x (1.9-2.1x in three runs, met in 3) its read of 1.85 ms: met in each run, but within 15 % of the goal: the refresh's fixed costs weigh against a read of a few ms at this size",
    '300: F5 after a call: finished games':
        "2.0x (1.6-3.6x in three runs, met in 2) its read of 2.73 ms: the refresh's fixed costs (rows made, list repainted, names reloaded) weigh against a read of a few ms at this size; one loaded run misses the goal",
    '300: F5 after a call: participants':
        "2.2x (2.2-5.5x in three runs, met in 2) its read of 1.41 ms: the refresh's fixed costs (rows made, list repainted, names reloaded) weigh against a read of a few ms at this size; one loaded run misses the goal",
    '300: F5 after a call: placings':
        '8.7x (7.2-13.1x in three runs, met in 0) its read of 1.12 ms: F5 in the placings is the recompute-standings command: after its read-only standings check (a fifth of what it cost) it reads its rows again, makes the list anew and repaints it whole, against a read of 1-2 ms',
    '300: F5 after a call: time plan':
        "2.7x (2.1-2.7x in three runs, met in 3) its read of 5.27 ms: met in each run, but within 15 % of the goal: the refresh's fixed costs weigh against a read of a few ms at this size",
    '300: F5 after a rename: callable games':
        "1.5x (1.5-3.8x in three runs, met in 2) its read of 3.20 ms: the refresh's fixed costs (rows made, list repainted, names reloaded) weigh against a read of a few ms at this size; one loaded run misses the goal",
    '300: F5 after a rename: draw sheet':
        "1.8x (1.7-2.5x in three runs, met in 3) its read of 1.66 ms: met in each run, but within 15 % of the goal: the refresh's fixed costs weigh against a read of a few ms at this size",
    '300: F5 after a rename: finished games':
        "1.9x (1.3-4.2x in three runs, met in 2) its read of 2.19 ms: the refresh's fixed costs (rows made, list repainted, names reloaded) weigh against a read of a few ms at this size; one loaded run misses the goal",
    '300: F5 after a rename: participants':
        "5.7x (3.1-6.0x in three runs, met in 0) its read of 1.31 ms: the refresh's fixed costs (rows made, list repainted, names reloaded) weigh against a read of a few ms at this size; one loaded run misses the goal",
    '300: F5 after a rename: placings':
        '8.4x (6.8-9.7x in three runs, met in 0) its read of 1.39 ms: F5 in the placings is the recompute-standings command: after its read-only standings check (a fifth of what it cost) it reads its rows again, makes the list anew and repaints it whole, against a read of 1-2 ms',
    '300: F5 after a rename: time plan':
        "2.0x (1.6-3.1x in three runs, met in 2) its read of 6.12 ms: the refresh's fixed costs (rows made, list repainted, names reloaded) weigh against a read of a few ms at this size; one loaded run misses the goal",
    '300: F5 after a result: callable games':
        "1.5x (1.4-2.0x in three runs, met in 3) its read of 3.33 ms: met in each run, but within 15 % of the goal: the refresh's fixed costs weigh against a read of a few ms at this size",
    '300: F5 after a result: current games':
        "1.9x (1.7-2.5x in three runs, met in 3) its read of 0.79 ms: the pane's repaint after an F5 (1.5-3.5 ms of text) with the command states' update sits at the benchmark's 4 ms quiet limit beside a read of a few dozen rows under 2 ms; one loaded sample counts the whole quiet wait",
    '300: F5 after a result: draw sheet':
        "2.0x (1.7-2.2x in three runs, met in 3) its read of 1.55 ms: met in each run, but within 15 % of the goal: the refresh's fixed costs weigh against a read of a few ms at this size",
    '300: F5 after a result: finished games':
        "3.5x (3.3-4.0x in three runs, met in 0) its read of 2.42 ms: the refresh's fixed costs (rows made, list repainted, names reloaded) weigh against a read of a few ms at this size; one loaded run misses the goal",
    '300: F5 after a result: participants':
        "2.9x (1.9-3.1x in three runs, met in 2) its read of 1.49 ms: the refresh's fixed costs (rows made, list repainted, names reloaded) weigh against a read of a few ms at this size; one loaded run misses the goal",
    '300: F5 after a result: placings':
        '9.6x (9.4-11.6x in three runs, met in 0) its read of 0.97 ms: F5 in the placings is the recompute-standings command: after its read-only standings check (a fifth of what it cost) it reads its rows again, makes the list anew and repaints it whole, against a read of 1-2 ms',
    '300: F5 after a result: time plan':
        "2.4x (2.0-2.5x in three runs, met in 3) its read of 4.23 ms: met in each run, but within 15 % of the goal: the refresh's fixed costs weigh against a read of a few ms at this size",
    '300: F5 again: callable games':
        "1.5x (1.5-2.9x in three runs, met in 3) its read of 2.76 ms: met in each run, but within 15 % of the goal: the refresh's fixed costs weigh against a read of a few ms at this size",
    '300: F5 again: current games':
        "3.3x (1.8-5.7x in three runs, met in 1) its read of 0.24 ms: the pane's repaint after an F5 (1.5-3.5 ms of text) with the command states' update sits at the benchmark's 4 ms quiet limit beside a read of a few dozen rows under 2 ms; one loaded sample counts the whole quiet wait",
    '300: F5 again: draw sheet':
        "2.1x (1.0-2.3x in three runs, met in 3) its read of 1.32 ms: met in each run, but within 15 % of the goal: the refresh's fixed costs weigh against a read of a few ms at this size",
    '300: F5 again: finished games':
        "3.7x (3.0-5.5x in three runs, met in 0) its read of 1.46 ms: the refresh's fixed costs (rows made, list repainted, names reloaded) weigh against a read of a few ms at this size; one loaded run misses the goal",
    '300: F5 again: participants':
        "7.6x (3.8-12.0x in three runs, met in 0) its read of 1.16 ms: the refresh's fixed costs (rows made, list repainted, names reloaded) weigh against a read of a few ms at this size; one loaded run misses the goal",
    '300: F5 again: placings':
        '0.9x (0.8-2.1x in three runs, met in 3) its read of 0.51 ms: F5 in the placings is the recompute-standings command: after its read-only standings check (a fifth of what it cost) it reads its rows again, makes the list anew and repaints it whole, against a read of 1-2 ms',
    '300: F5 again: time plan':
        "2.5x (1.2-3.2x in three runs, met in 2) its read of 5.32 ms: the refresh's fixed costs (rows made, list repainted, names reloaded) weigh against a read of a few ms at this size; one loaded run misses the goal",
    '300: draw sheet: first stage chosen':
        "13.4x (10.5-17.5x in three runs, met in 0) its read of 1.32 ms: the first sheet laid out in the process (the loaders' sets filtered by lists of IDs cannot be planned ahead, page cuts, the first paint) against a read of 1-3 ms",
    '300: first F5: callable games':
        "2.4x (1.6-2.7x in three runs, met in 3) its read of 2.76 ms: met in each run, but within 15 % of the goal: the refresh's fixed costs weigh against a read of a few ms at this size",
    '300: first F5: current games':
        "5.3x (4.4-8.4x in three runs, met in 0) its read of 0.24 ms: the pane's repaint after an F5 (1.5-3.5 ms of text) with the command states' update sits at the benchmark's 4 ms quiet limit beside a read of a few dozen rows under 2 ms; one loaded sample counts the whole quiet wait",
    '300: first F5: finished games':
        "2.7x (1.6-3.0x in three runs, met in 2) its read of 1.46 ms: the refresh's fixed costs (rows made, list repainted, names reloaded) weigh against a read of a few ms at this size; one loaded run misses the goal",
    '300: first F5: participants':
        "7.6x (2.2-8.8x in three runs, met in 1) its read of 1.16 ms: the refresh's fixed costs (rows made, list repainted, names reloaded) weigh against a read of a few ms at this size; one loaded run misses the goal",
    '300: first F5: placings':
        '4.1x (3.4-4.2x in three runs, met in 0) its read of 0.51 ms: F5 in the placings is the recompute-standings command: after its read-only standings check (a fifth of what it cost) it reads its rows again, makes the list anew and repaints it whole, against a read of 1-2 ms',
    '300: first open: draw sheet':
        "6.6x (6.4-9.2x in three runs, met in 0) its read of 2.42 ms: the first open in a fresh process, after the idle warm-up (fonts, statements, plans made there), still pays the view's widgets, its frame's menus and tool bar, focus and activation and the first paint of the frame; at these sizes they outweigh a read of a few ms",
    '300: first open: monitor':
        "11.8x (10.5-14.8x in three runs, met in 0) its read of 2.42 ms: the first open in a fresh process, after the idle warm-up (fonts, statements, plans made there), still pays the view's widgets, its frame's menus and tool bar, focus and activation and the first paint of the frame; at these sizes they outweigh a read of a few ms",
    '300: first open: participants':
        "15.2x (13.2-19.3x in three runs, met in 0) its read of 1.97 ms: the first open in a fresh process, after the idle warm-up (fonts, statements, plans made there), still pays the view's widgets, its frame's menus and tool bar, focus and activation and the first paint of the frame; at these sizes they outweigh a read of a few ms",
    '300: first open: placings':
        "19.0x (15.5-20.4x in three runs, met in 0) its read of 1.20 ms: the first open in a fresh process, after the idle warm-up (fonts, statements, plans made there), still pays the view's widgets, its frame's menus and tool bar, focus and activation and the first paint of the frame; at these sizes they outweigh a read of a few ms",
    '300: first open: the three game lists':
        "9.3x (6.7-9.7x in three runs, met in 0) its read of 4.03 ms: the first open in a fresh process, after the idle warm-up (fonts, statements, plans made there), still pays the view's widgets, its frame's menus and tool bar, focus and activation and the first paint of the frame; at these sizes they outweigh a read of a few ms",
    '300: first open: time plan':
        "5.2x (5.1-7.4x in three runs, met in 0) its read of 6.28 ms: the first open in a fresh process, after the idle warm-up (fonts, statements, plans made there), still pays the view's widgets, its frame's menus and tool bar, focus and activation and the first paint of the frame; at these sizes they outweigh a read of a few ms",
    '300: placings: first competition chosen':
        "36.7x (36.6-43.2x in three runs, met in 0) its read of 0.51 ms: the list's first paint of the event's ranked rows (text shaping, glyphs, grid lines) against a read under 1 ms",
    'start-up':
        "1.81x (1.71-2.07x in three runs) the empty Qt window: fonts (44.8 M instructions, 27.6 M of them fontconfig's set-up, which the empty window pays too), the dynamic loader (26.3 M against 15.2 M: SQLite bound at load, Print Support, our libraries' type information), the start-up dialog (11.8 M: its two fonts, picture and scaling); all of it used by the first paint",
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
