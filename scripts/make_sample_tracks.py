#!/usr/bin/env python3
"""Write examples/sample_tracks.txt: 30 made-up cell tracks of 50 slices each.

The cells do a persistent random walk with a clear drift towards +x, as in a
chemotaxis experiment whose attractant lies to the right of the image. The
file is a track file as the program imports it: one header line, then
tab-separated rows "row, track, slice, x, y" (x, y whole pixels, y growing
downwards), the rows of each track together and in time order, LF line ends.
A fixed seed makes the file the same on every run.

Usage: python3 scripts/make_sample_tracks.py [output-file]
"""

import math
import os
import random
import sys

SEED = 20240611
TRACKS = 30
SLICES = 50
IMAGE = 1000          # the image is IMAGE x IMAGE pixels
START_SPREAD = 90.0   # standard deviation of the start positions around the middle
DRIFT = 4.0           # mean step towards +x, pixels per slice
NOISE = 10.0          # random part of a step, pixels per slice
PERSISTENCE = 0.55    # how much of the previous step a cell keeps


def normal(rng):
    """Standard normal deviate by Box-Muller, from rng.random() alone."""
    u = 1.0 - rng.random()    # in (0, 1], so the log is finite
    v = rng.random()
    return math.sqrt(-2.0 * math.log(u)) * math.cos(2.0 * math.pi * v)


def clamp(v):
    return min(max(v, 0.0), IMAGE - 1.0)


def tracks(rng):
    for track in range(1, TRACKS + 1):
        x = clamp(IMAGE / 2.0 + START_SPREAD * normal(rng))
        y = clamp(IMAGE / 2.0 + START_SPREAD * normal(rng))
        vx = vy = 0.0
        points = []
        for _ in range(SLICES):
            points.append((int(round(x)), int(round(y))))
            vx = PERSISTENCE * vx + (1.0 - PERSISTENCE) * (DRIFT + NOISE * normal(rng))
            vy = PERSISTENCE * vy + (1.0 - PERSISTENCE) * (NOISE * normal(rng))
            x, y = clamp(x + vx), clamp(y + vy)
        yield track, points


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    out = argv[1] if len(argv) > 1 else os.path.normpath(
        os.path.join(here, '..', 'examples', 'sample_tracks.txt'))
    rng = random.Random(SEED)
    lines = ['ID\tTrack\tSlice\tX\tY']
    row = 0
    for track, points in tracks(rng):
        for slice_no, (x, y) in enumerate(points, start=1):
            row += 1
            lines.append('%d\t%d\t%d\t%d\t%d' % (row, track, slice_no, x, y))
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    # One line end after the last row: a further empty line would be a bad row.
    with open(out, 'w', newline='\n') as f:
        f.write('\n'.join(lines) + '\n')
    print('%s: %d rows' % (out, row))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
