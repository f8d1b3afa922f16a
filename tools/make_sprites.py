#!/usr/bin/python3
"""Draw the game's UI sprites and pack them into a sheet with a JSON atlas.

Every sprite is drawn at 4x and box-filtered down, which antialiases edges.
Shapes are white or light grey where the game is meant to tint them, so one
sprite serves every colour. No text is drawn: the game renders text itself.

Output: Client/Resources/Sprites/Ui.png and Client/Resources/Sprites/Ui.json
  { "image": "Ui.png", "width": W, "height": H,
    "sprites": [ { "name", "x", "y", "w", "h", "border"?, "pivot" } ] }
x, y from the image's top-left; border = 9-slice insets [left, bottom,
right, top] in pixels; sprites listed in sheet order.

Usage: tools/make_sprites.py [--out DIR]
"""

import argparse
import json
import math
import os
import sys

from PIL import Image, ImageDraw, ImageFilter

REPO_ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEFAULT_OUT = os.path.join(REPO_ROOT, "Client", "Resources", "Sprites")
SHEET_NAME = "Ui"
SHEET_WIDTH = 1024
SCALE = 4      # supersampling factor
PADDING = 2    # transparent pixels between sprites and around the sheet

WHITE = (255, 255, 255, 255)
CLEAR = (0, 0, 0, 0)
EDGE_GREY = (202, 208, 220, 255)     # soft border of white shapes
LIP_GREY = (172, 180, 196, 255)      # the darker underside of raised shapes
FACE_BOTTOM = (236, 239, 244, 255)   # bottom of the white face gradient


# ---------------------------------------------------------------------------
# Painting at SCALE x; coordinates are given in final pixels.

class Painter:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.image = Image.new("RGBA", (w * SCALE, h * SCALE), CLEAR)

    @staticmethod
    def _box(box):
        # Pillow includes the end pixel of a box; stop one short of it.
        x0, y0, x1, y1 = (round(v * SCALE) for v in box)
        return [x0, y0, x1 - 1, y1 - 1]

    def mask(self, shape, box, radius=0, width=0):
        """An L mask of one shape: "rrect", "ellipse" or "polygon" (box is
        then a list of points). width > 0 draws only the outline."""
        m = Image.new("L", self.image.size, 0)
        d = ImageDraw.Draw(m)
        if shape == "rrect":
            d.rounded_rectangle(self._box(box), radius=round(radius * SCALE), fill=255)
            if width:
                inner = [box[0] + width, box[1] + width, box[2] - width, box[3] - width]
                d.rounded_rectangle(self._box(inner), radius=round(max(radius - width, 0) * SCALE), fill=0)
        elif shape == "ellipse":
            d.ellipse(self._box(box), fill=255)
            if width:
                inner = [box[0] + width, box[1] + width, box[2] - width, box[3] - width]
                d.ellipse(self._box(inner), fill=0)
        elif shape == "polygon":
            d.polygon([(x * SCALE, y * SCALE) for x, y in box], fill=255)
        else:
            raise ValueError(shape)
        return m

    def fill(self, mask, top, bottom=None, y0=0, y1=None):
        """Composite a colour (or a vertical gradient from y0 to y1) through
        mask onto the image."""
        bottom = bottom or top
        y1 = self.h if y1 is None else y1
        layer = Image.new("RGBA", self.image.size)
        d = ImageDraw.Draw(layer)
        for py in range(self.image.size[1]):
            t = min(max((py / SCALE - y0) / max(y1 - y0, 1e-6), 0.0), 1.0)
            d.line([(0, py), (self.image.size[0], py)],
                   fill=tuple(round(a + (b - a) * t) for a, b in zip(top, bottom)))
        alpha = Image.composite(layer.getchannel("A"), Image.new("L", layer.size, 0), mask)
        layer.putalpha(alpha)
        self.image.alpha_composite(layer)

    def cut(self, mask):
        """Make the masked area transparent."""
        alpha = self.image.getchannel("A")
        self.image.putalpha(Image.composite(Image.new("L", alpha.size, 0), alpha, mask))

    def shadow(self, mask, dy, blur, opacity):
        """A soft dark shadow of mask, moved down by dy pixels."""
        shifted = Image.new("L", mask.size, 0)
        shifted.paste(mask, (0, round(dy * SCALE)))
        shifted = shifted.filter(ImageFilter.GaussianBlur(blur * SCALE))
        layer = Image.new("RGBA", mask.size, (20, 24, 36, 0))
        layer.putalpha(shifted.point(lambda a: round(a * opacity)))
        self.image.alpha_composite(layer)

    def finish(self):
        """Downscale with premultiplied alpha (no dark halo at edges)."""
        return (self.image.convert("RGBa")
                .resize((self.w, self.h), Image.Resampling.BOX)
                .convert("RGBA"))


def bleed(image):
    """Carry edge colours into fully transparent pixels so linear filtering
    in the game does not darken outlines."""
    spread = image.convert("RGBa").filter(ImageFilter.GaussianBlur(3)).convert("RGBA")
    solid = image.getchannel("A").point(lambda a: 255 if a > 0 else 0)
    rgb = Image.composite(image, spread, solid).convert("RGB")
    rgb.putalpha(image.getchannel("A"))
    return rgb


def lighter(c, k):
    return tuple(round(v + (255 - v) * k) for v in c[:3]) + (255,)


def darker(c, k):
    return tuple(round(v * (1 - k)) for v in c[:3]) + (255,)


# ---------------------------------------------------------------------------
# Sprites

def draw_cell(w, h):
    """Board cell: white rounded square with a soft grey rim."""
    p = Painter(w, h)
    r = w * 0.17
    p.fill(p.mask("rrect", [2, 2, w - 2, h - 2], r), EDGE_GREY)
    p.fill(p.mask("rrect", [6, 6, w - 6, h - 6], r - 4), WHITE, FACE_BOTTOM)
    return p.finish()


def draw_tile(w, h):
    """Stock tile: a raised key with a darker underside."""
    p = Painter(w, h)
    r = w * 0.17
    lip = 8
    p.fill(p.mask("rrect", [2, 2 + lip, w - 2, h - 2], r), LIP_GREY)
    p.fill(p.mask("rrect", [2, 2, w - 2, h - 2 - lip], r), EDGE_GREY)
    p.fill(p.mask("rrect", [5, 5, w - 5, h - 5 - lip], r - 3), WHITE, FACE_BOTTOM)
    return p.finish()


def draw_cursor(w, h):
    """Cursor frame: a white rounded ring with a faint glow."""
    p = Painter(w, h)
    ring = p.mask("rrect", [7, 7, w - 7, h - 7], w * 0.18, width=9)
    glow = ring.filter(ImageFilter.GaussianBlur(2 * SCALE))
    p.fill(glow.point(lambda a: round(a * 0.6)), WHITE)
    p.fill(ring, WHITE)
    return p.finish()


def draw_button(w, h, colour=None):
    """A raised rounded button: a face over a darker lip. White by default
    (tinted by the game); a colour gives a ready-coloured variant."""
    p = Painter(w, h)
    r = h * 0.32
    lip = max(round(h * 0.085), 4)
    if colour is None:
        face_top, face_bottom, edge, under = WHITE, FACE_BOTTOM, EDGE_GREY, LIP_GREY
    else:
        face_top, face_bottom = lighter(colour, 0.25), colour
        edge, under = darker(colour, 0.12), darker(colour, 0.35)
    p.fill(p.mask("rrect", [2, 2 + lip, w - 2, h - 2], r), under)
    p.fill(p.mask("rrect", [2, 2, w - 2, h - 2 - lip], r), edge)
    p.fill(p.mask("rrect", [4, 4, w - 4, h - 4 - lip], r - 2), face_top, face_bottom, 4, h - lip)
    if colour is not None:
        band = p.mask("rrect", [r * 0.6, 7, w - r * 0.6, 7 + (h - lip) * 0.32], (h - lip) * 0.16)
        p.fill(band, (255, 255, 255, 70))
    return p.finish()


def draw_round_button(w, h):
    """Round white button for icons."""
    p = Painter(w, h)
    lip = 6
    p.fill(p.mask("ellipse", [2, 2 + lip, w - 2, h - 2]), LIP_GREY)
    p.fill(p.mask("ellipse", [2, 2, w - 2, h - 2 - lip]), EDGE_GREY)
    p.fill(p.mask("ellipse", [4, 4, w - 4, h - 4 - lip]), WHITE, FACE_BOTTOM, 4, h - lip)
    return p.finish()


def star(cx, cy, r_out, r_in, points=5):
    pts = []
    for i in range(points * 2):
        a = -math.pi / 2 + i * math.pi / points
        r = r_out if i % 2 == 0 else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def draw_coin(w, h):
    """Gold coin with a rim, an embossed star and a shine."""
    p = Painter(w, h)
    c = w / 2
    p.fill(p.mask("ellipse", [2, 2, w - 2, h - 2]), (190, 124, 18, 255))
    p.fill(p.mask("ellipse", [6, 6, w - 6, h - 6]), (255, 224, 96, 255), (236, 166, 28, 255))
    p.fill(p.mask("ellipse", [16, 16, w - 16, h - 16], width=3), (206, 140, 24, 255))
    p.fill(p.mask("polygon", star(c + 1.5, c + 2.5, w * 0.21, w * 0.09)), (196, 128, 20, 255))
    p.fill(p.mask("polygon", star(c, c + 1, w * 0.21, w * 0.09)), (255, 240, 168, 255))
    shine = p.mask("ellipse", [w * 0.22, h * 0.14, w * 0.50, h * 0.32])
    p.fill(shine.filter(ImageFilter.GaussianBlur(1.5 * SCALE)), (255, 255, 255, 150))
    return p.finish()


def draw_gauge_frame(w, h):
    """Gauge frame: white rim around a dark, see-through track."""
    p = Painter(w, h)
    r = (h - 4) / 2
    p.fill(p.mask("rrect", [2, 2, w - 2, h - 2], r, width=3), WHITE)
    p.fill(p.mask("rrect", [5, 5, w - 5, h - 5], r - 3), (34, 38, 54, 200))
    return p.finish()


def draw_gauge_bar(w, h):
    """Gauge fill: white bar with a highlight, to be tinted and scaled."""
    p = Painter(w, h)
    r = (h - 2) / 2
    p.fill(p.mask("rrect", [1, 1, w - 1, h - 1], r), WHITE, (206, 212, 226, 255))
    p.fill(p.mask("rrect", [r * 0.8, 3, w - r * 0.8, h * 0.42], h * 0.15), (255, 255, 255, 200))
    return p.finish()


def draw_plate(w, h, r, side, top, bottom, inner_line=False):
    """A white rounded plate with a soft rim over a drop shadow; side, top
    and bottom are the margins left for the shadow."""
    p = Painter(w, h)
    body = [side, top, w - side, h - bottom]
    p.shadow(p.mask("rrect", body, r), 4, 4, 0.45)
    p.fill(p.mask("rrect", body, r), EDGE_GREY)
    p.fill(p.mask("rrect", [side + 3, top + 3, w - side - 3, h - bottom - 3], r - 3),
           WHITE, (245, 247, 250, 255))
    if inner_line:
        line = [side + 10, top + 10, w - side - 10, h - bottom - 10]
        p.fill(p.mask("rrect", line, r - 10, width=2.5), (214, 220, 232, 255))
    return p.finish()


def draw_dialog_panel(w, h):
    """Dialog panel: large white plate."""
    return draw_plate(w, h, 34, 10, 8, 14)


def draw_banner(w, h):
    """Banner plate: a wide white plate with an inner line."""
    return draw_plate(w, h, 26, 10, 6, 14, inner_line=True)


def draw_icon_hint(w, h):
    """Light bulb with rays, white."""
    p = Painter(w, h)
    cx, cy, r = w / 2, h * 0.45, w * 0.2
    p.fill(p.mask("ellipse", [cx - r, cy - r, cx + r, cy + r]), WHITE)
    p.fill(p.mask("polygon", [(cx - r * 0.72, cy + r * 0.6), (cx + r * 0.72, cy + r * 0.6),
                              (cx + r * 0.5, cy + r * 1.45), (cx - r * 0.5, cy + r * 1.45)]), WHITE)
    base = [cx - r * 0.55, cy + r * 1.55, cx + r * 0.55, cy + r * 2.25]
    p.fill(p.mask("rrect", base, 3), WHITE)
    p.cut(p.mask("rrect", [base[0] - 1, cy + r * 1.82, base[2] + 1, cy + r * 1.96], 0))
    p.cut(p.mask("polygon", [(cx - r * 0.45, cy - r * 0.05), (cx - r * 0.15, cy - r * 0.55),
                             (cx - r * 0.02, cy - r * 0.45), (cx - r * 0.3, cy + r * 0.05)]))
    for deg in (-90, -45, -135, 0, 180):
        a = math.radians(deg)
        x0, y0 = cx + math.cos(a) * r * 1.4, cy + math.sin(a) * r * 1.4
        x1, y1 = cx + math.cos(a) * r * 1.95, cy + math.sin(a) * r * 1.95
        d = ImageDraw.Draw(p.image)
        d.line([(x0 * SCALE, y0 * SCALE), (x1 * SCALE, y1 * SCALE)], fill=WHITE, width=5 * SCALE)
        for x, y in ((x0, y0), (x1, y1)):
            d.ellipse([(x - 2.5) * SCALE, (y - 2.5) * SCALE, (x + 2.5) * SCALE, (y + 2.5) * SCALE], fill=WHITE)
    return p.finish()


def draw_icon_video(w, h):
    """Screen with a play triangle cut out, white."""
    p = Painter(w, h)
    p.fill(p.mask("rrect", [8, 18, w - 8, h - 18], 12), WHITE)
    cx, cy = w / 2 + 2, h / 2
    p.cut(p.mask("polygon", [(cx - 9, cy - 14), (cx - 9, cy + 14), (cx + 14, cy)]))
    return p.finish()


def draw_pixel(w, h):
    return Image.new("RGBA", (w, h), WHITE)


def draw_circle(w, h):
    p = Painter(w, h)
    p.fill(p.mask("ellipse", [1, 1, w - 1, h - 1]), WHITE)
    return p.finish()


# name, size, drawing, 9-slice border [l, b, r, t] or None, pivot
SPRITES = [
    ("cell", (128, 128), draw_cell, [28, 28, 28, 28], None),
    ("tile", (128, 128), draw_tile, [28, 36, 28, 28], None),
    ("cursor", (128, 128), draw_cursor, [34, 34, 34, 34], None),
    ("circle", (128, 128), draw_circle, None, None),
    ("button", (192, 96), draw_button, [40, 44, 40, 36], None),
    ("button_green", (192, 96), lambda w, h: draw_button(w, h, (76, 186, 92)), [40, 44, 40, 36], None),
    ("button_orange", (192, 96), lambda w, h: draw_button(w, h, (246, 150, 46)), [40, 44, 40, 36], None),
    ("button_blue", (192, 96), lambda w, h: draw_button(w, h, (64, 150, 232)), [40, 44, 40, 36], None),
    ("button_red", (192, 96), lambda w, h: draw_button(w, h, (228, 82, 82)), [40, 44, 40, 36], None),
    ("button_small", (128, 64), draw_button, [26, 30, 26, 24], None),
    ("button_round", (104, 104), draw_round_button, None, None),
    ("coin", (96, 96), draw_coin, None, None),
    ("icon_hint", (96, 96), draw_icon_hint, None, None),
    ("icon_video", (96, 96), draw_icon_video, None, None),
    ("dialog_panel", (256, 256), draw_dialog_panel, [56, 60, 56, 52], None),
    ("banner", (512, 112), draw_banner, [44, 48, 44, 40], None),
    ("gauge_frame", (256, 40), draw_gauge_frame, [20, 20, 20, 20], None),
    ("gauge_bar", (244, 28), draw_gauge_bar, [14, 12, 14, 12], [0.0, 0.5]),
    ("pixel", (4, 4), draw_pixel, None, None),
]


# ---------------------------------------------------------------------------
# Packing

def pack(images):
    """Skyline packing, tallest first, PADDING pixels apart. The pixel
    sprite gets a white apron inside its padding so a stretched plain
    rectangle keeps hard edges under linear filtering. Returns placements in
    sheet order (top to bottom, left to right) and the sheet height (a power
    of two)."""
    skyline = [(PADDING, PADDING, SHEET_WIDTH - 2 * PADDING)]  # (x, top, width)
    placed = []
    order = sorted(images, key=lambda item: (-item[1].size[1], -item[1].size[0]))
    for name, img in order:
        apron = PADDING if name == "pixel" else 0
        w, h = img.size[0] + 2 * apron + PADDING, img.size[1] + 2 * apron + PADDING
        best = None
        for i, (x, _, _) in enumerate(skyline):
            if x + w > SHEET_WIDTH:
                break
            # The lowest top under [x, x + w) decides where the sprite sits.
            top, covered, j = 0, 0, i
            while covered < w and j < len(skyline):
                top = max(top, skyline[j][1])
                covered += skyline[j][2]
                j += 1
            if covered >= w and (best is None or (top, x) < best[:2]):
                best = (top, x)
        if best is None:
            raise RuntimeError(f"sprite {name} does not fit the sheet width")
        top, x = best
        placed.append((name, img, x + apron, top + apron, apron))
        # Raise the skyline over [x, x + w).
        merged = []
        for sx, stop, sw in skyline:
            for a, b in ((sx, min(sx + sw, x)), (max(sx, x + w), sx + sw)):
                if b > a:
                    merged.append((a, stop, b - a))
        merged.append((x, top + h, w))
        skyline = sorted(merged)
    bottom = max(y + img.size[1] + apron + PADDING for _, img, _, y, apron in placed)
    height = 1
    while height < bottom:
        height *= 2
    placed.sort(key=lambda item: (item[3], item[2]))
    return placed, height


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--out", default=DEFAULT_OUT, help="output folder")
    args = parser.parse_args()

    images = [(name, draw(*size)) for name, size, draw, _, _ in SPRITES]
    placed, height = pack(images)
    sheet = Image.new("RGBA", (SHEET_WIDTH, height), CLEAR)
    entries = []
    specs = {name: (border, pivot) for name, _, _, border, pivot in SPRITES}
    for name, img, x, y, apron in placed:
        if apron:
            sheet.paste(WHITE, (x - apron, y - apron, x + img.size[0] + apron, y + img.size[1] + apron))
        sheet.paste(img, (x, y))
        border, pivot = specs[name]
        entry = {"name": name, "x": x, "y": y, "w": img.size[0], "h": img.size[1]}
        if border:
            entry["border"] = border
        entry["pivot"] = pivot or [0.5, 0.5]
        entries.append(entry)

    os.makedirs(args.out, exist_ok=True)
    bleed(sheet).save(os.path.join(args.out, SHEET_NAME + ".png"), optimize=True)
    # One sprite per line keeps the atlas readable and its diffs small.
    lines = ",\n".join("    " + json.dumps(e, ensure_ascii=False) for e in entries)
    head = json.dumps({"image": SHEET_NAME + ".png", "width": SHEET_WIDTH, "height": height})[:-1]
    with open(os.path.join(args.out, SHEET_NAME + ".json"), "w", encoding="utf-8", newline="\n") as f:
        f.write(f'{head},\n  "sprites": [\n{lines}\n  ]\n}}\n')
    print(f"{SHEET_NAME}.png: {SHEET_WIDTH}x{height}, {len(entries)} sprites")
    return 0


if __name__ == "__main__":
    sys.exit(main())
