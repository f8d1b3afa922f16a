#!/usr/bin/python3
"""Write the cube road's stage maps as Tiled JSON (the editor's first format
generation: "version" 1, properties as objects), which the editor opens.

Each map column is one road row, from the start; its cells counted from the
bottom are the heights at which cubes stand. A cell holds its tile's gid,
which with the one embedded tileset "CubeTiledSheet" (firstgid 1, 8 tiles,
image CubeTiledSheet.png from tools/make_sprites.py) is the cube type:
1 Normal, 2 Left, 3 Right (sliding across the road and on), 4 Down (rises
into place), 5 Up (drops into place), 6 Goal (the road ends reading there),
7 Start; 0 is no cube.

Output: Client/Resources/Texts/Tiled/Stage/stage1.json ... stage3.json, one
layer "cube" of WIDTH x HEIGHT cells written as CSV rows.

Usage: tools/make_tiled_stages.py [--out DIR]
"""

import argparse
import json
import os
import sys

REPO_ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEFAULT_OUT = os.path.join(REPO_ROOT, "Client", "Resources", "Texts", "Tiled", "Stage")
WIDTH, HEIGHT = 60, 8
TILE = 32
TILESET = {
    "firstgid": 1, "image": "CubeTiledSheet.png", "imageheight": TILE, "imagewidth": 8 * TILE,
    "margin": 0, "name": "CubeTiledSheet", "properties": {}, "spacing": 0, "tilecount": 8,
    "tileheight": TILE, "tilewidth": TILE,
}
NORMAL, LEFT, RIGHT, DOWN, UP, GOAL, START = 1, 2, 3, 4, 5, 6, 7

# A stage is a list of road rows (map columns), each the list of its cells
# from the bottom. The helpers below build them.


def ground(n, top=0, kind=NORMAL):
    """n rows of cubes stacked from height 0 up to top."""
    return [[kind] * (top + 1) for _ in range(n)]


def gap(n=1):
    return [[] for _ in range(n)]


def row(*cells):
    return [list(cells)]


def with_cube(rows, height, kind):
    """The rows with a cube of kind at height (empty heights below stay empty)."""
    out = []
    for cells in rows:
        cells = cells + [0] * (height + 1 - len(cells))
        cells[height] = kind
        out.append(cells)
    return out


# Stage 1: flat ground, single-row gaps, low steps, cubes that rise or drop
# into the road, sliding cubes passing above it, the goal at column 52.
STAGE1 = (row(START) + ground(13) + gap() + ground(5) + ground(4, top=1) + ground(2) + gap()
          + ground(1) + row(DOWN) + ground(1) + row(UP) + ground(1) + ground(2, top=1) + gap()
          + ground(2) + with_cube(ground(1), 2, LEFT) + ground(2) + with_cube(ground(1), 2, RIGHT)
          + ground(2, top=1) + ground(2, top=2) + ground(1) + gap() + ground(5) + row(GOAL))

# Stage 2: gaps closer together, steps two high, the rising and dropping
# cubes in runs, sliding cubes at step height; the goal at column 53.
STAGE2 = (row(START) + ground(12) + gap() + ground(3) + gap() + ground(3) + ground(3, top=1)
          + ground(2, top=2) + gap() + ground(2, top=1) + row(DOWN) + row(DOWN) + ground(1)
          + row(UP) + row(UP) + ground(2) + with_cube(ground(1), 1, LEFT) + ground(1) + gap()
          + ground(2) + with_cube(ground(1), 2, RIGHT) + ground(2, top=1) + gap() + ground(3)
          + gap() + ground(4) + row(GOAL))

# Stage 3: towers three high, gaps right after steps, a two-row gap, sliding
# cubes low and high; the goal at column 54.
STAGE3 = (row(START) + ground(11) + gap() + ground(2) + ground(2, top=1) + gap() + ground(2, top=1)
          + ground(2, top=2) + ground(2, top=3) + gap() + ground(2, top=1) + row(DOWN) + row(UP)
          + row(DOWN) + ground(1) + with_cube(ground(1), 1, LEFT) + with_cube(ground(1), 3, RIGHT)
          + ground(1) + gap(2) + ground(3) + ground(2, top=2) + gap() + ground(2) + row(UP)
          + row(UP) + ground(2) + gap() + ground(5) + row(GOAL))

STAGES = [STAGE1, STAGE2, STAGE3]


def layer_data(columns):
    """The layer's gids, rows from the top, after padding the road with
    plain ground to the map's width (the runner stops reading at the goal)."""
    columns = columns + ground(WIDTH - len(columns))
    if len(columns) > WIDTH or any(len(c) > HEIGHT for c in columns):
        raise ValueError("a stage does not fit the map")
    grid = [[0] * WIDTH for _ in range(HEIGHT)]
    for x, cells in enumerate(columns):
        for h, value in enumerate(cells):
            grid[HEIGHT - 1 - h][x] = value
    return grid


def map_text(columns):
    """The map's JSON, with the layer's data as one line of CSV per map row."""
    grid = layer_data(columns)
    layer = {"data": "@DATA@", "height": HEIGHT, "name": "cube", "opacity": 1, "type": "tilelayer",
             "visible": True, "width": WIDTH, "x": 0, "y": 0}
    tiled = {"height": HEIGHT, "layers": [layer], "nextobjectid": 1, "orientation": "orthogonal",
             "properties": {}, "renderorder": "right-down", "tileheight": TILE, "tilesets": [TILESET],
             "tilewidth": TILE, "version": 1, "width": WIDTH}
    text = json.dumps(tiled, indent=1, sort_keys=True)
    rows = ",\n".join("         " + ", ".join(str(v) for v in r) for r in grid)
    return text.replace('"@DATA@"', "[\n" + rows + "]") + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--out", default=DEFAULT_OUT, help="output folder")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for number, columns in enumerate(STAGES, start=1):
        goal = next(x for x, cells in enumerate(columns) if GOAL in cells)
        path = os.path.join(args.out, f"stage{number}.json")
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(map_text(columns))
        print(f"stage{number}.json: {WIDTH} x {HEIGHT}, goal at column {goal}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
