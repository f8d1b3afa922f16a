#!/usr/bin/python3
"""Draw the game's sprites and pack them into sheets with JSON atlases.

Every sprite is drawn at 4x and box-filtered down, which antialiases edges.
Shapes are white or light grey where the game is meant to tint them, so one
sprite serves every colour. No text is drawn: the game renders text itself.

Output, per sheet (paths under Client/Resources): NAME.png and NAME.json
  { "image": "NAME.png", "width": W, "height": H,
    "sprites": [ { "name", "x", "y", "w", "h", "border"?, "pivot" } ] }
x, y from the image's top-left; border = 9-slice insets [left, bottom,
right, top] in pixels; sprites listed in sheet order. The sheets: the UI
sheet Sprites/Ui, the item thumbnails Sprites/Thumbnail/thumbnailSheet and
Sprites/Thumbnail/Equipment/Equipment{Hat,Neck}Sheet, the rank stars
City/Sprites/rank0 to rank3, the ranking widgets' parts
Sprites/Ranking/RankingSheet, the flip-book effects Sprites/Effect
(hit_0 to hit_7, arrow_0 to arrow_3: names no other sheet uses), the
game-feel sprites Sprites/GameEffect (the tap ring, the particles' spark,
the billboard's sign), white for the game to tint, the shop's, gift
box's and login calendar's parts Sprites/Shop/ShopSheet, the meta-game widgets
Sprites/MetaUi, the collection's cube skins Sprites/Bg/<sheet> ("cube4"
each) and backgrounds Sprites/BackGrounds/<sheet> (a sprite named as its
sheet), and the stage map's page, frame, highlight and arrows
Sprites/StageSelect/StageSelectSheet.

The merge table: Merge/Sprites/MergeSheet (the sword and arrow frames, the
cell, row and table plates, the level-up button's coin and video pictures
and its light) and one sheet per unit icon,
Merge/Sprites/MergeTableSprites/<weapon><level> (sword, spear, arrow,
magic; levels 1 to 11): a disc in the level's colour of the battle figures
with the weapon's glyph and one pip per level, its one sprite named like
the sheet.

The spotlight mask Sprites/SpotlightMask: 30 x 30, a dark square with a
clear 10 x 10 middle, one sprite of the whole image; the script
presentation's mask shows it on a raw image scaled and moved through its uv
rectangle, clamped beyond the texture, so the dark border reaches the
screen's edges.

The cube road's tile sheet Texts/Tiled/Stage/CubeTiledSheet is the tileset
image of the stage maps (beside them, where the map editor looks for it): 8
tiles of 32 x 32 in one row with no gaps, named CubeTiledSheet_0 to _7 (the
tileset's sprite names).

Usage: tools/make_sprites.py [--out DIR]   (DIR: the resource root)
"""

import argparse
import colorsys
import json
import math
import os
import sys

from PIL import Image, ImageChops, ImageDraw, ImageFilter

REPO_ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEFAULT_OUT = os.path.join(REPO_ROOT, "Client", "Resources")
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
# Item thumbnails (ready-coloured pictures on a soft round plate)

def plate(p, colour):
    """A round plate in a light tint of colour with a darker rim."""
    w, h = p.w, p.h
    p.shadow(p.mask("ellipse", [6, 6, w - 6, h - 6]), 3, 3, 0.35)
    p.fill(p.mask("ellipse", [6, 6, w - 6, h - 6]), darker(colour, 0.15))
    p.fill(p.mask("ellipse", [10, 10, w - 10, h - 10]), lighter(colour, 0.78), lighter(colour, 0.55))


def shine(p, box):
    glow = p.mask("ellipse", box)
    p.fill(glow.filter(ImageFilter.GaussianBlur(1.5 * SCALE)), (255, 255, 255, 140))


def gem_shape(p, cx, cy, s, colour):
    """A cut gem: crown and pavilion facets in two shades."""
    top = [(cx - s, cy - s * 0.25), (cx - s * 0.55, cy - s * 0.75), (cx + s * 0.55, cy - s * 0.75),
           (cx + s, cy - s * 0.25)]
    p.fill(p.mask("polygon", top + [(cx, cy + s)]), darker(colour, 0.25))
    p.fill(p.mask("polygon", top), lighter(colour, 0.35))
    p.fill(p.mask("polygon", [(cx - s * 0.45, cy - s * 0.25), (cx + s * 0.45, cy - s * 0.25), (cx, cy + s * 0.85)]),
           colour)
    p.fill(p.mask("polygon", [(cx - s * 0.3, cy - s * 0.7), (cx, cy - s * 0.3), (cx - s * 0.6, cy - s * 0.3)]),
           (255, 255, 255, 150))


def draw_gem(w, h):
    p = Painter(w, h)
    plate(p, (120, 170, 255))
    gem_shape(p, w / 2, h / 2 + 4, w * 0.3, (70, 110, 240, 255))
    return p.finish()


def draw_coin_thumb(w, h):
    p = Painter(w, h)
    plate(p, (255, 210, 90))
    coin = draw_coin(round(w * 0.66), round(h * 0.66))
    p.image.alpha_composite(coin.resize((coin.size[0] * SCALE, coin.size[1] * SCALE), Image.Resampling.BICUBIC),
                            (round(w * 0.17) * SCALE, round(h * 0.17) * SCALE))
    return p.finish()


def arrow_bar(p, cx, cy, length, thick, vertical, colour):
    """A bar with an arrow head at both ends."""
    half, head = length / 2, thick * 1.1
    if vertical:
        p.fill(p.mask("rrect", [cx - thick / 2, cy - half + head, cx + thick / 2, cy + half - head], 2), colour)
        for sign in (-1, 1):
            tip = cy + sign * half
            base = tip - sign * head * 1.4
            p.fill(p.mask("polygon", [(cx, tip), (cx - head, base), (cx + head, base)]), colour)
    else:
        p.fill(p.mask("rrect", [cx - half + head, cy - thick / 2, cx + half - head, cy + thick / 2], 2), colour)
        for sign in (-1, 1):
            tip = cx + sign * half
            base = tip - sign * head * 1.4
            p.fill(p.mask("polygon", [(tip, cy), (base, cy - head), (base, cy + head)]), colour)


def bomb(p, cx, cy, r):
    p.fill(p.mask("ellipse", [cx - r, cy - r * 0.8, cx + r, cy + r * 1.2]), (48, 52, 66, 255))
    p.fill(p.mask("rrect", [cx + r * 0.35, cy - r * 1.2, cx + r * 0.85, cy - r * 0.65], 3), (96, 100, 118, 255))
    p.fill(p.mask("polygon", star(cx + r * 0.85, cy - r * 1.35, r * 0.42, r * 0.18)), (255, 176, 40, 255))
    shine(p, [cx - r * 0.6, cy - r * 0.5, cx - r * 0.1, cy - r * 0.05])


def on_layer(p, paint):
    """Paints on a layer of its own, so cuts made there leave p alone."""
    layer = Painter(p.w, p.h)
    paint(layer)
    p.image.alpha_composite(layer.image)


def rainbow(p, cx, cy, r):
    on_layer(p, lambda q: rainbow_arcs(q, cx, cy, r))


def rainbow_arcs(p, cx, cy, r):
    colours = [(232, 72, 72), (246, 150, 46), (246, 214, 56), (76, 186, 92), (64, 150, 232), (140, 90, 210)]
    band = r / 9
    for i, c in enumerate(colours):
        rr = r - i * band
        p.fill(p.mask("ellipse", [cx - rr, cy - rr, cx + rr, cy + rr], width=band + 0.6), c + (255,))
    p.cut(p.mask("rrect", [0, cy, p.w, p.h], 0))


def heart(p, cx, cy, s, colour):
    r = s * 0.5
    p.fill(p.mask("ellipse", [cx - s, cy - s * 0.7, cx, cy + s * 0.3]), colour)
    p.fill(p.mask("ellipse", [cx, cy - s * 0.7, cx + s, cy + s * 0.3]), colour)
    p.fill(p.mask("polygon", [(cx - s * 0.97, cy - s * 0.05), (cx + s * 0.97, cy - s * 0.05), (cx, cy + s * 0.95)]),
           colour)
    shine(p, [cx - s * 0.75, cy - s * 0.5, cx - s * 0.3 + r * 0.1, cy - s * 0.1])


def plus(p, cx, cy, s, colour):
    t = s * 0.34
    p.fill(p.mask("rrect", [cx - s, cy - t, cx + s, cy + t], t * 0.5), colour)
    p.fill(p.mask("rrect", [cx - t, cy - s, cx + t, cy + s], t * 0.5), colour)


def swap_arrows(p, cx, cy, r, colour):
    """Two curved arrows chasing each other round a circle."""
    on_layer(p, lambda q: swap_arrows_on(q, cx, cy, r, colour))


def swap_arrows_on(p, cx, cy, r, colour):
    ring = p.mask("ellipse", [cx - r, cy - r, cx + r, cy + r], width=r * 0.28)
    p.fill(ring, colour)
    p.cut(p.mask("polygon", [(cx - r * 1.2, cy - r * 0.12), (cx + r * 1.2, cy + r * 0.12),
                             (cx + r * 1.2, cy + r * 0.45), (cx - r * 1.2, cy - r * 0.45)]))
    p.cut(p.mask("polygon", [(cx - r * 1.2, cy + r * 0.12), (cx + r * 1.2, cy - r * 0.12),
                             (cx + r * 1.2, cy - r * 0.45), (cx - r * 1.2, cy + r * 0.45)]))
    for sign in (-1, 1):
        x = cx + sign * r * 0.86
        p.fill(p.mask("polygon", [(x - r * 0.34, cy - sign * r * 0.05), (x + r * 0.34, cy - sign * r * 0.05),
                                  (x, cy + sign * r * 0.42)]), colour)


# A start ability sits on a green plate, an in-game ability on a blue one.
START, ABILITY = (92, 196, 120), (96, 150, 240)


def thumb(colour, paint):
    def draw(w, h):
        p = Painter(w, h)
        plate(p, colour)
        paint(p, w / 2, h / 2)
        return p.finish()
    return draw


DARK = (52, 60, 84, 255)

THUMBNAIL_SPRITES = [
    ("gem", (128, 128), draw_gem, None, None),
    ("coin", (128, 128), draw_coin_thumb, None, None),
    ("100", (128, 128), thumb(START, lambda p, x, y: arrow_bar(p, x, y, 70, 14, False, DARK)), None, None),
    ("101", (128, 128), thumb(START, lambda p, x, y: bomb(p, x - 2, y + 2, 24)), None, None),
    ("102", (128, 128), thumb(START, lambda p, x, y: rainbow(p, x, y + 16, 38)), None, None),
    ("200", (128, 128), thumb(ABILITY, lambda p, x, y: [plus(p, x - 16, y, 16, DARK)] + [
        p.fill(p.mask("ellipse", [x + 8, y - 26 + i * 19, x + 24, y - 10 + i * 19]), DARK) for i in range(3)]),
     None, None),
    ("201", (128, 128), thumb(ABILITY, lambda p, x, y: arrow_bar(p, x, y, 70, 14, True, DARK)), None, None),
    ("202", (128, 128), thumb(ABILITY, lambda p, x, y: arrow_bar(p, x, y, 70, 14, False, DARK)), None, None),
    ("203", (128, 128), thumb(ABILITY, lambda p, x, y: bomb(p, x - 2, y + 2, 24)), None, None),
    ("204", (128, 128), thumb(ABILITY, lambda p, x, y: swap_arrows(p, x, y, 30, DARK)), None, None),
    ("205", (128, 128), thumb(ABILITY, lambda p, x, y: rainbow(p, x, y + 16, 38)), None, None),
    ("300", (128, 128), thumb((255, 150, 170), lambda p, x, y: heart(p, x, y - 2, 34, (228, 60, 90, 255))),
     None, None),
    ("pack_coin", (128, 128), thumb((255, 210, 90), lambda p, x, y: [
        p.image.alpha_composite(draw_coin(56, 56).resize((56 * SCALE, 56 * SCALE), Image.Resampling.BICUBIC),
                                (round(cx) * SCALE, round(cy) * SCALE)) for cx, cy in ((22, 44), (50, 44), (36, 22))]),
     None, None),
    ("pack_gem", (128, 128), thumb((120, 170, 255), lambda p, x, y: [
        gem_shape(p, cx, cy, 20, c) for cx, cy, c in ((x - 20, y + 12, (70, 110, 240, 255)),
                                                      (x + 20, y + 12, (150, 80, 230, 255)),
                                                      (x, y - 12, (60, 170, 220, 255)))]), None, None),
    ("pack_ability", (128, 128), thumb((255, 170, 120), lambda p, x, y: [
        p.fill(p.mask("rrect", [x - 32, y - 12, x + 32, y + 34], 6), (232, 88, 88, 255)),
        p.fill(p.mask("rrect", [x - 36, y - 26, x + 36, y - 8], 5), (246, 120, 110, 255)),
        p.fill(p.mask("rrect", [x - 7, y - 26, x + 7, y + 34], 2), (255, 220, 90, 255)),
        p.fill(p.mask("ellipse", [x - 26, y - 44, x - 2, y - 24], width=6), (255, 220, 90, 255)),
        p.fill(p.mask("ellipse", [x + 2, y - 44, x + 26, y - 24], width=6), (255, 220, 90, 255))]), None, None),
    ("pack_heart", (128, 128), thumb((255, 150, 170), lambda p, x, y: [
        heart(p, x - 6, y + 4, 30, (228, 60, 90, 255)), plus(p, x + 30, y - 28, 12, (255, 255, 255, 255))]),
     None, None),
]


def draw_straw_hat(w, h, plated=True):
    p = Painter(w, h)
    if plated:
        plate(p, (240, 200, 120))
    cx, cy = w / 2, h / 2
    p.fill(p.mask("ellipse", [cx - 46, cy + 2, cx + 46, cy + 30]), (226, 180, 92, 255))
    p.fill(p.mask("ellipse", [cx - 26, cy - 28, cx + 26, cy + 18]), (238, 196, 110, 255))
    p.fill(p.mask("rrect", [cx - 26, cy + 2, cx + 26, cy + 12], 3), (200, 64, 64, 255))
    return p.finish()


def draw_crown(w, h, plated=True):
    p = Painter(w, h)
    if plated:
        plate(p, (255, 214, 96))
    cx, cy = w / 2, h / 2
    p.fill(p.mask("polygon", [(cx - 38, cy + 24), (cx - 42, cy - 20), (cx - 20, cy), (cx, cy - 32),
                              (cx + 20, cy), (cx + 42, cy - 20), (cx + 38, cy + 24)]), (236, 170, 30, 255))
    p.fill(p.mask("rrect", [cx - 38, cy + 14, cx + 38, cy + 26], 3), (206, 140, 24, 255))
    for x in (-20, 0, 20):
        p.fill(p.mask("ellipse", [cx + x - 5, cy + 15, cx + x + 5, cy + 25]), (228, 60, 90, 255))
    return p.finish()


def draw_top_hat(w, h, plated=True):
    p = Painter(w, h)
    if plated:
        plate(p, (170, 176, 196))
    cx, cy = w / 2, h / 2
    p.fill(p.mask("ellipse", [cx - 42, cy + 16, cx + 42, cy + 32]), (40, 42, 54, 255))
    p.fill(p.mask("rrect", [cx - 26, cy - 36, cx + 26, cy + 24], 6), (52, 54, 68, 255))
    p.fill(p.mask("rrect", [cx - 26, cy + 4, cx + 26, cy + 14], 0), (140, 60, 180, 255))
    return p.finish()


def draw_ribbon(w, h, plated=True):
    p = Painter(w, h)
    if plated:
        plate(p, (255, 160, 170))
    cx, cy = w / 2, h / 2
    red = (220, 50, 70, 255)
    p.fill(p.mask("polygon", [(cx, cy), (cx - 40, cy - 24), (cx - 40, cy + 24)]), red)
    p.fill(p.mask("polygon", [(cx, cy), (cx + 40, cy - 24), (cx + 40, cy + 24)]), red)
    p.fill(p.mask("polygon", [(cx - 6, cy), (cx - 20, cy + 40), (cx - 6, cy + 34), (cx + 2, cy + 42)]), red)
    p.fill(p.mask("ellipse", [cx - 9, cy - 9, cx + 9, cy + 9]), (176, 30, 50, 255))
    return p.finish()


def draw_bow_tie(w, h, plated=True):
    p = Painter(w, h)
    if plated:
        plate(p, (150, 190, 255))
    cx, cy = w / 2, h / 2
    blue = (50, 80, 200, 255)
    p.fill(p.mask("polygon", [(cx, cy), (cx - 42, cy - 22), (cx - 38, cy), (cx - 42, cy + 22)]), blue)
    p.fill(p.mask("polygon", [(cx, cy), (cx + 42, cy - 22), (cx + 38, cy), (cx + 42, cy + 22)]), blue)
    p.fill(p.mask("rrect", [cx - 8, cy - 10, cx + 8, cy + 10], 3), (30, 50, 150, 255))
    return p.finish()


def draw_scarf(w, h, plated=True):
    p = Painter(w, h)
    if plated:
        plate(p, (160, 220, 170))
    cx, cy = w / 2, h / 2
    green = (50, 150, 90, 255)
    p.fill(p.mask("rrect", [cx - 40, cy - 22, cx + 40, cy - 4], 9), green)
    p.fill(p.mask("polygon", [(cx + 6, cy - 8), (cx + 24, cy - 8), (cx + 30, cy + 38), (cx + 12, cy + 38)]), green)
    for i in range(4):
        x = cx - 30 + i * 20
        p.fill(p.mask("rrect", [x, cy - 22, x + 6, cy - 4], 0), (230, 240, 230, 255))
    return p.finish()


HAT_SPRITES = [
    ("1001", (128, 128), draw_straw_hat, None, None),
    ("1002", (128, 128), draw_crown, None, None),
    ("1003", (128, 128), draw_top_hat, None, None),
]
NECK_SPRITES = [
    ("2001", (128, 128), draw_ribbon, None, None),
    ("2002", (128, 128), draw_bow_tie, None, None),
    ("2003", (128, 128), draw_scarf, None, None),
]


def draw_bow_knot(w, h):
    """The bow tie's knot alone, worn in front of the collar."""
    p = Painter(w, h)
    cx, cy = w / 2, h / 2
    p.fill(p.mask("rrect", [cx - 10, cy - 12, cx + 10, cy + 12], 4), (30, 50, 150, 255))
    p.fill(p.mask("rrect", [cx - 5, cy - 8, cx + 1, cy - 2], 2), (90, 120, 230, 255))
    return p.finish()


# The worn pieces of equipment, named as the equipment table's sprite names:
# the item drawings without their plate.
WORN_HAT_SPRITES = [
    ("hat_straw", (128, 128), lambda w, h: draw_straw_hat(w, h, False), None, None),
    ("hat_crown", (128, 128), lambda w, h: draw_crown(w, h, False), None, None),
    ("hat_silk", (128, 128), lambda w, h: draw_top_hat(w, h, False), None, None),
]
WORN_NECK_SPRITES = [
    ("neck_ribbon", (128, 128), lambda w, h: draw_ribbon(w, h, False), None, None),
    ("neck_bowtie", (128, 128), lambda w, h: draw_bow_tie(w, h, False), None, None),
    ("neck_bowtie_knot", (48, 48), draw_bow_knot, None, None),
    ("neck_scarf", (128, 128), lambda w, h: draw_scarf(w, h, False), None, None),
]


# Animals of the collection: name, body colour, ears ("point", "long",
# "round"), snout length, tail ("thin", "bushy", "stub", "none").
ANIMALS = [
    ("Cat", (250, 196, 120), "point", 4, "thin"),
    ("Dog", (214, 160, 110), "round", 10, "thin"),
    ("Rabbit", (245, 240, 235), "long", 4, "stub"),
    ("Bear", (170, 118, 80), "round", 8, "stub"),
    ("Fox", (240, 140, 60), "point", 12, "bushy"),
    ("Panda", (240, 240, 240), "round", 6, "stub"),
    ("Penguin", (70, 80, 100), "none", 6, "none"),
    ("Owl", (160, 120, 90), "point", 2, "none"),
    ("Pig", (250, 170, 180), "round", 6, "stub"),
    ("Frog", (110, 190, 90), "none", 2, "none"),
]


def paint_animal(p, w, h, colour, ears, snout, tail, outline):
    """An animal seen from its left side, facing right: body, head, ears,
    legs, tail and an eye. colour fills, outline edges the shapes."""
    body = colour + (255,) if len(colour) == 3 else colour
    edge = outline
    def shape(kind, box, radius=0):
        m = p.mask(kind, box, radius)
        p.fill(m, edge)
        if kind == "polygon":
            return
        inner = [box[0] + 2, box[1] + 2, box[2] - 2, box[3] - 2]
        p.fill(p.mask(kind, inner, max(radius - 2, 0)), body)
    legs_y = h * 0.62
    for x in (w * 0.26, w * 0.36, w * 0.56, w * 0.66):
        shape("rrect", [x, legs_y, x + w * 0.08, h * 0.86], 3)
    if tail == "thin":
        shape("rrect", [w * 0.08, h * 0.34, w * 0.26, h * 0.41], 3)
    elif tail == "bushy":
        shape("ellipse", [w * 0.04, h * 0.30, w * 0.30, h * 0.50])
    elif tail == "stub":
        shape("ellipse", [w * 0.15, h * 0.38, w * 0.27, h * 0.50])
    shape("ellipse", [w * 0.18, h * 0.36, w * 0.76, h * 0.70])
    hx0, hy0, hx1, hy1 = w * 0.56, h * 0.16, w * 0.84, h * 0.46
    if ears == "point":
        p.fill(p.mask("polygon", [(hx0 + 4, hy0 + 8), (hx0 + 8, hy0 - 10), (hx0 + 20, hy0 + 4)]), edge)
        p.fill(p.mask("polygon", [(hx0 + 6, hy0 + 7), (hx0 + 9, hy0 - 6), (hx0 + 17, hy0 + 4)]), body)
    elif ears == "long":
        shape("rrect", [hx0 + 4, hy0 - 22, hx0 + 14, hy0 + 8], 5)
    elif ears == "round":
        shape("ellipse", [hx0 + 2, hy0 - 6, hx0 + 16, hy0 + 8])
    if snout:
        shape("rrect", [hx1 - 8, h * 0.30, hx1 + snout, h * 0.42], 4)
    shape("ellipse", [hx0, hy0, hx1, hy1])
    p.fill(p.mask("ellipse", [hx1 - 12, hy0 + 8, hx1 - 6, hy0 + 14]), (30, 30, 40, 255))


def draw_animal_side(animal):
    """The side view the models show: white with a grey edge, for the model's
    tint."""
    name, colour, ears, snout, tail = animal
    def draw(w, h):
        p = Painter(w, h)
        paint_animal(p, w, h, (255, 255, 255), ears, snout, tail, EDGE_GREY)
        return p.finish()
    return draw


def draw_animal_thumb(animal):
    """The thumbnail: the animal in its colour on a plate."""
    name, colour, ears, snout, tail = animal
    def draw(w, h):
        p = Painter(w, h)
        plate(p, tuple(min(255, c + 40) for c in colour))
        paint_animal(p, w, h, colour, ears, snout, tail, darker(colour + (255,), 0.35))
        return p.finish()
    return draw


ANIMAL_THUMB_SPRITES = [(a[0], (128, 128), draw_animal_thumb(a), None, None) for a in ANIMALS]
ANIMAL_SIDE_SPRITES = [(a[0], (128, 128), draw_animal_side(a), None, None) for a in ANIMALS]


def draw_gacha_star(w, h):
    """A rarity star: gold with a darker edge."""
    p = Painter(w, h)
    c = w / 2
    p.fill(p.mask("polygon", star(c, c + 1, w * 0.48, w * 0.2)), (196, 128, 20, 255))
    p.fill(p.mask("polygon", star(c, c + 1, w * 0.38, w * 0.16)), (255, 226, 90, 255), (240, 170, 30, 255))
    return p.finish()


def draw_cell_frame(rim_top, rim_bottom, inner):
    """An item cell's frame: a rounded rim (gradient) around a light face."""
    def draw(w, h):
        p = Painter(w, h)
        p.shadow(p.mask("rrect", [4, 4, w - 4, h - 4], 16), 2, 2, 0.3)
        p.fill(p.mask("rrect", [4, 4, w - 4, h - 4], 16), rim_top, rim_bottom)
        p.fill(p.mask("rrect", [12, 12, w - 12, h - 12], 10), inner)
        return p.finish()
    return draw


def draw_new_badge(w, h):
    """The red plate behind the "NEW" mark (the game writes the word)."""
    p = Painter(w, h)
    p.fill(p.mask("rrect", [2, 2, w - 2, h - 2], h / 2 - 2), (176, 24, 40, 255))
    p.fill(p.mask("rrect", [4, 4, w - 4, h - 4], h / 2 - 4), (240, 60, 70, 255), (214, 36, 52, 255))
    return p.finish()


def draw_movie_burst(w, h):
    """The draw's placeholder movie: a prize capsule in light rays."""
    p = Painter(w, h)
    c = w / 2
    for i in range(12):
        a = i * math.pi / 6
        pts = [(c, c), (c + w * math.cos(a - 0.12), c + w * math.sin(a - 0.12)),
               (c + w * math.cos(a + 0.12), c + w * math.sin(a + 0.12))]
        p.fill(p.mask("polygon", pts), (255, 236, 150, 150))
    # An upright capsule: a tinted see-through top over a white base.
    p.fill(p.mask("rrect", [c - 40, c - 62, c + 40, c + 62], 40), (90, 70, 120, 255))
    p.fill(p.mask("rrect", [c - 36, c - 58, c + 36, c + 58], 36), (250, 250, 252, 255), (214, 218, 230, 255))
    p.fill(p.mask("rrect", [c - 36, c - 58, c + 36, c + 6], 36), (150, 210, 255, 255), (90, 160, 240, 255))
    p.fill(p.mask("rrect", [c - 36, c - 10, c + 36, c + 6], 0), (90, 160, 240, 255))
    p.fill(p.mask("rrect", [c - 38, c + 4, c + 38, c + 10], 2), (90, 70, 120, 255))
    p.fill(p.mask("ellipse", [c - 24, c - 48, c - 8, c - 20]), (255, 255, 255, 170))
    return p.finish()


# The gacha screen and the item cells: stars, the three cell frames (9-slice),
# the NEW plate and the movie's picture.
GACHA_SPRITES = [
    ("gacha_star", (32, 32), draw_gacha_star, None, None),
    ("frame_normal", (96, 96), draw_cell_frame((150, 160, 180, 255), (118, 128, 150, 255), (246, 247, 250, 255)),
     [20, 20, 20, 20], None),
    ("frame_silver", (96, 96), draw_cell_frame((252, 253, 255, 255), (176, 188, 208, 255), (238, 244, 252, 255)),
     [20, 20, 20, 20], None),
    ("frame_gold", (96, 96), draw_cell_frame((255, 226, 110, 255), (214, 150, 30, 255), (255, 250, 228, 255)),
     [20, 20, 20, 20], None),
    ("new_badge", (72, 32), draw_new_badge, [14, 14, 14, 14], None),
    ("movie_burst", (256, 256), draw_movie_burst, None, None),
]


def draw_rank_star(w, h, stars):
    """A rank badge: a white medal with `stars` stars cut in (a ring of dots
    for none); the game tints it with the rank's colour."""
    p = Painter(w, h)
    c = w / 2
    p.fill(p.mask("ellipse", [4, 4, w - 4, h - 4]), EDGE_GREY)
    p.fill(p.mask("ellipse", [9, 9, w - 9, h - 9]), WHITE, FACE_BOTTOM)
    p.fill(p.mask("ellipse", [18, 18, w - 18, h - 18], width=3), LIP_GREY)
    if stars == 0:
        for i in range(8):
            a = i * math.pi / 4
            x, y = c + math.cos(a) * w * 0.22, c + math.sin(a) * w * 0.22
            p.fill(p.mask("ellipse", [x - 5, y - 5, x + 5, y + 5]), LIP_GREY)
    else:
        spots = {1: [(c, c + 2)], 2: [(c - 19, c + 2), (c + 19, c + 2)],
                 3: [(c - 22, c + 10), (c + 22, c + 10), (c, c - 16)]}[stars]
        r = w * (0.22 if stars == 1 else 0.15)
        for x, y in spots:
            p.fill(p.mask("polygon", star(x, y, r, r * 0.45)), LIP_GREY)
    return p.finish()


# ---------------------------------------------------------------------------
# Ranking widgets: the ring around a rank badge above rank 3 and the bar
# plate (white, tinted by the game), the player's row frame, and the gold
# sunburst of the rank-up notice (its rays show it turning).

GOLD = (246, 196, 48, 255)
GOLD_DARK = (200, 140, 20, 255)


def spikes(p, count, tip_radius, base_radius, half_width, colours):
    """count triangles pointing out from the sprite's centre, their tips at
    tip_radius, their bases at base_radius, half_width radians each side;
    the colours take turns."""
    c = p.w / 2
    for i in range(count):
        a = i * 2 * math.pi / count
        tip = (c + math.cos(a) * tip_radius, c + math.sin(a) * tip_radius)
        left = (c + math.cos(a - half_width) * base_radius, c + math.sin(a - half_width) * base_radius)
        right = (c + math.cos(a + half_width) * base_radius, c + math.sin(a + half_width) * base_radius)
        p.fill(p.mask("polygon", [tip, left, right]), colours[i % len(colours)])


def draw_rank_ring(w, h):
    p = Painter(w, h)
    c = w / 2
    spikes(p, 12, c - 2, c - 16, 0.16, [WHITE])
    p.fill(p.mask("ellipse", [12, 12, w - 12, h - 12], width=9), WHITE)
    return p.finish()


def draw_bar_plate(w, h):
    p = Painter(w, h)
    p.fill(p.mask("rrect", [2, 2, w - 2, h - 2], 14), WHITE)
    return p.finish()


def draw_user_frame(w, h):
    p = Painter(w, h)
    p.fill(p.mask("rrect", [2, 2, w - 2, h - 2], 16, width=5), WHITE)
    return p.finish()


def draw_gold_circle(w, h):
    p = Painter(w, h)
    c = w / 2
    spikes(p, 16, c - 2, c * 0.55, 0.12, [GOLD, GOLD_DARK])
    p.fill(p.mask("ellipse", [c * 0.42, c * 0.42, w - c * 0.42, h - c * 0.42], width=8), GOLD)
    return p.finish()


RANKING_SPRITES = [
    ("rank_ring", (160, 160), draw_rank_ring, None, None),
    ("bar_plate", (64, 64), draw_bar_plate, [20, 20, 20, 20], None),
    ("user_frame", (64, 64), draw_user_frame, [22, 22, 22, 22], None),
    ("gold_circle", (256, 256), draw_gold_circle, None, None),
]


# ---------------------------------------------------------------------------
# Shop, gift box and login calendar: a tab (white: its TabButton tints it
# white when on and gray when off), the list rows' plate, the gem and coin
# marks of the prices, and the calendar's day frame.

def draw_tab_on(w, h):
    p = Painter(w, h)
    body = [4, 4, w - 4, h]
    p.fill(p.mask("rrect", body, 20), EDGE_GREY)
    p.fill(p.mask("rrect", [7, 7, w - 7, h], 17), WHITE, FACE_BOTTOM)
    return p.finish()


def draw_row_plate(w, h):
    return draw_plate(w, h, 18, 6, 4, 8)


def draw_gem_mark(w, h):
    p = Painter(w, h)
    gem_shape(p, w / 2, h / 2 + 2, w * 0.42, (70, 110, 240, 255))
    return p.finish()


def draw_day_frame(w, h):
    p = Painter(w, h)
    p.fill(p.mask("rrect", [3, 3, w - 3, h - 3], 16), (250, 236, 200, 255), (244, 220, 170, 255))
    p.fill(p.mask("rrect", [3, 3, w - 3, h - 3], 16, width=4), (214, 160, 70, 255))
    return p.finish()


SHOP_SPRITES = [
    ("tab_on", (96, 72), draw_tab_on, [28, 8, 28, 28], None),
    ("row_plate", (96, 96), draw_row_plate, [28, 30, 28, 26], None),
    ("gem_mark", (48, 48), draw_gem_mark, None, None),
    ("coin_mark", (48, 48), draw_coin, None, None),
    ("day_frame", (96, 112), draw_day_frame, [24, 24, 24, 24], None),
]


# ---------------------------------------------------------------------------
# The stage map: a page (a parchment plate with a thin inner line), a
# stage frame (a white key with a slate rim, tinted by its button), the
# highlight of the furthest stage (a warm glow with a gold ring, laid over
# the frame), and the round page arrows.

PAGE_FACE = (246, 240, 226, 255)
PAGE_FACE_BOTTOM = (236, 226, 204, 255)
PAGE_RIM = (176, 150, 112, 255)
FRAME_RIM = (118, 132, 156, 255)
ARROW_BLUE = (64, 150, 232)


def draw_stage_page(w, h):
    p = Painter(w, h)
    body = [4, 4, w - 4, h - 8]
    p.shadow(p.mask("rrect", body, 22), 4, 4, 0.4)
    p.fill(p.mask("rrect", body, 22), PAGE_RIM)
    p.fill(p.mask("rrect", [8, 8, w - 8, h - 12], 18), PAGE_FACE, PAGE_FACE_BOTTOM, 8, h - 12)
    # A thin line inside the rim (solid: the nine-slice stretches the middle).
    p.fill(p.mask("rrect", [16, 16, w - 16, h - 20], 12, width=2), (214, 196, 164, 255))
    return p.finish()


def draw_stage_frame(w, h):
    p = Painter(w, h)
    lip = 6
    p.fill(p.mask("rrect", [2, 2 + lip, w - 2, h - 2], 16), darker(FRAME_RIM, 0.3))
    p.fill(p.mask("rrect", [2, 2, w - 2, h - 2 - lip], 16), FRAME_RIM)
    p.fill(p.mask("rrect", [6, 6, w - 6, h - 6 - lip], 12), WHITE, FACE_BOTTOM, 6, h - lip)
    return p.finish()


def draw_stage_highlight(w, h):
    p = Painter(w, h)
    glow = p.mask("rrect", [6, 6, w - 6, h - 6], 18).filter(ImageFilter.GaussianBlur(3 * SCALE))
    p.fill(glow, (255, 170, 40, 150))
    p.fill(p.mask("rrect", [4, 4, w - 4, h - 4], 18), (255, 176, 48, 120))
    p.fill(p.mask("rrect", [4, 4, w - 4, h - 4], 18, width=5), (250, 150, 20, 255))
    p.fill(p.mask("rrect", [7, 7, w - 7, h - 7], 15, width=1.5), (255, 232, 150, 255))
    return p.finish()


def draw_stage_arrow(pointing_left):
    def draw(w, h):
        p = Painter(w, h)
        lip = 6
        face = ARROW_BLUE + (255,)
        p.fill(p.mask("ellipse", [2, 2 + lip, w - 2, h - 2]), darker(face, 0.35))
        p.fill(p.mask("ellipse", [2, 2, w - 2, h - 2 - lip]), darker(face, 0.12))
        p.fill(p.mask("ellipse", [5, 5, w - 5, h - 5 - lip]), lighter(face, 0.25), face, 5, h - lip)
        c, cy, s = w / 2, (h - lip) / 2, w * 0.2
        chevron = [(c + s * 0.5, cy - s), (c + s * 0.5 - 10, cy - s), (c - s * 0.7, cy),
                   (c + s * 0.5 - 10, cy + s), (c + s * 0.5, cy + s), (c - s * 0.7 + 10, cy)]
        if not pointing_left:
            chevron = [(w - x, y) for x, y in chevron]
        p.fill(p.mask("polygon", [(x, y + 2) for x, y in chevron]), darker(face, 0.35))
        p.fill(p.mask("polygon", chevron), WHITE)
        return p.finish()
    return draw


STAGE_SELECT_SPRITES = [
    ("stage_page", (128, 128), draw_stage_page, [40, 40, 40, 40], None),
    ("stage_frame", (120, 100), draw_stage_frame, [24, 28, 24, 24], None),
    ("stage_highlight", (120, 100), draw_stage_highlight, [28, 28, 28, 28], None),
    ("stage_arrow_left", (96, 96), draw_stage_arrow(True), None, None),
    ("stage_arrow_right", (96, 96), draw_stage_arrow(False), None, None),
]


# ---------------------------------------------------------------------------
# Flip-book effects: a hit burst (a ring that grows frame by frame, each
# frame in a hue of its own, so a picture tells the frame) and an arrow that
# points right (so a mirrored frame shows) and slides a little per frame.

EFFECT = 64
HIT_FRAMES = 8
ARROW_FRAMES = 4


def hit_colour(frame):
    r, g, b = colorsys.hsv_to_rgb(frame / HIT_FRAMES, 0.9, 1.0)
    return (round(r * 255), round(g * 255), round(b * 255), 255)


def draw_hit(frame):
    def draw(w, h):
        p = Painter(w, h)
        c, r = w / 2, 8 + frame * 3
        p.fill(p.mask("ellipse", [c - r, c - r, c + r, c + r], width=5), hit_colour(frame))
        return p.finish()
    return draw


def draw_arrow(frame):
    def draw(w, h):
        p = Painter(w, h)
        dx, c = frame * 3 - 4, h / 2
        shape = [(10 + dx, c - 6), (36 + dx, c - 6), (36 + dx, c - 18), (56 + dx, c), (36 + dx, c + 18),
                 (36 + dx, c + 6), (10 + dx, c + 6)]
        p.fill(p.mask("polygon", shape), (246, 150, 46, 255))
        return p.finish()
    return draw


EFFECT_SPRITES = ([(f"hit_{i}", (EFFECT, EFFECT), draw_hit(i), None, None) for i in range(HIT_FRAMES)] +
                  [(f"arrow_{i}", (EFFECT, EFFECT), draw_arrow(i), None, None) for i in range(ARROW_FRAMES)])


# ---------------------------------------------------------------------------
# Game-feel sprites: the ring a tap leaves (it grows and fades in the game),
# a soft spark for particles, and a round sign that a billboard turns to the
# camera.

def draw_tap_ring(w, h):
    p = Painter(w, h)
    p.fill(p.mask("ellipse", [6, 6, w - 6, h - 6], width=10), WHITE)
    p.fill(p.mask("ellipse", [26, 26, w - 26, h - 26], width=3), (255, 255, 255, 150))
    return p.finish()


def draw_spark(w, h):
    """A white glow fading out from the middle, with a small four-point star."""
    size = w * SCALE
    glow = Image.new("L", (size, size), 0)
    d = ImageDraw.Draw(glow)
    steps = 24
    for i in range(steps):
        r = size / 2 * (1 - i / steps)
        d.ellipse([size / 2 - r, size / 2 - r, size / 2 + r, size / 2 + r], fill=round(255 * ((i + 1) / steps) ** 1.6))
    p = Painter(w, h)
    p.fill(glow, WHITE)
    c = w / 2
    p.fill(p.mask("polygon", star(c, c, w * 0.42, w * 0.08, points=4)), WHITE)
    return p.finish()


def draw_sign(w, h):
    p = Painter(w, h)
    p.fill(p.mask("ellipse", [4, 4, w - 4, h - 4]), EDGE_GREY)
    p.fill(p.mask("ellipse", [10, 10, w - 10, h - 10]), WHITE, FACE_BOTTOM)
    p.fill(p.mask("polygon", star(w / 2, h / 2 + 3, w * 0.3, w * 0.13)), LIP_GREY)
    return p.finish()


GAME_EFFECT_SPRITES = [
    ("tap_ring", (128, 128), draw_tap_ring, None, None),
    ("spark", (64, 64), draw_spark, None, None),
    ("sign", (128, 128), draw_sign, None, None),
]


# ---------------------------------------------------------------------------
# The collection: one sheet per cube skin (Sprites/Bg/<sheet>, its picture the
# sprite "cube4", a cube seen from above a corner) and one per background
# (Sprites/BackGrounds/<sheet>, one sprite named as the sheet, a small
# landscape). The sheet names are the masters' spriteSheetName values.

CUBE = 96


def draw_cube(colour, pattern=None):
    def draw(w, h):
        p = Painter(w, h)
        c = w / 2
        top = [(c, 12), (w - 12, 30), (c, 48), (12, 30)]
        left = [(12, 32), (c - 1, 50), (c - 1, 86), (12, 68)]
        right = [(c + 1, 50), (w - 12, 32), (w - 12, 68), (c + 1, 86)]
        whole = p.mask("polygon", [(c, 12), (w - 12, 30), (w - 12, 68), (c, 86), (12, 68), (12, 30)])
        p.shadow(whole, 3, 3, 0.35)
        p.fill(p.mask("polygon", top), lighter(colour, 0.35))
        p.fill(p.mask("polygon", left), colour)
        p.fill(p.mask("polygon", right), darker(colour, 0.22))
        if pattern == "petals":
            for x, y in ((c, 30), (c - 16, 27), (c + 16, 33), (26, 52), (34, 66), (62, 56), (70, 70)):
                p.fill(p.mask("ellipse", [x - 4, y - 3, x + 4, y + 3]), (255, 236, 242, 235))
        elif pattern == "speckles":
            for x, y in ((c - 8, 26), (c + 10, 30), (22, 50), (36, 60), (28, 72), (60, 60), (72, 52), (66, 74)):
                p.fill(p.mask("ellipse", [x - 2.5, y - 2.5, x + 2.5, y + 2.5]), darker(colour, 0.4))
        elif pattern == "shine":
            p.fill(p.mask("polygon", [(18, 40), (28, 45), (28, 74), (18, 69)]), (255, 255, 255, 120))
            p.fill(p.mask("polygon", [(c - 6, 18), (c + 10, 26), (c + 4, 29), (c - 12, 21)]), (255, 255, 255, 160))
        elif pattern == "stripe":
            p.fill(p.mask("polygon", [(12, 46), (c - 1, 64), (c - 1, 72), (12, 54)]), (255, 255, 255, 150))
            p.fill(p.mask("polygon", [(c + 1, 64), (w - 12, 46), (w - 12, 54), (c + 1, 72)]), (255, 255, 255, 110))
        return p.finish()
    return draw


CUBE_SKINS = [
    ("CubeStandard", (176, 190, 214, 255), None),
    ("CubeMint", (84, 196, 160, 255), "stripe"),
    ("CubeSakura", (240, 140, 170, 255), "petals"),
    ("CubeSky", (90, 160, 236, 255), "stripe"),
    ("CubeLemon", (246, 210, 64, 255), None),
    ("CubeStone", (138, 136, 132, 255), "speckles"),
    ("CubeGold", (230, 172, 40, 255), "shine"),
]

BG = 128


def draw_background(sky_top, sky_bottom, paint):
    def draw(w, h):
        p = Painter(w, h)
        frame = p.mask("rrect", [2, 2, w - 2, h - 2], 12)
        p.fill(frame, sky_top, sky_bottom, 2, h * 0.7)
        layer = Painter(w, h)
        paint(layer, w, h)
        # The scenery only inside the rounded frame.
        layer.image.putalpha(Image.composite(layer.image.getchannel("A"), Image.new("L", frame.size, 0), frame))
        p.image.alpha_composite(layer.image)
        return p.finish()
    return draw


def hills(p, w, h, near, far):
    p.fill(p.mask("ellipse", [-w * 0.3, h * 0.62, w * 0.7, h * 1.3]), far)
    p.fill(p.mask("ellipse", [w * 0.3, h * 0.68, w * 1.3, h * 1.35]), near)


def paint_morning(p, w, h):
    p.fill(p.mask("ellipse", [w * 0.66, h * 0.12, w * 0.86, h * 0.32]), (255, 240, 160, 255))
    for x, y in ((w * 0.18, h * 0.22), (w * 0.42, h * 0.34)):
        p.fill(p.mask("ellipse", [x - 16, y - 6, x + 16, y + 6]), (255, 255, 255, 220))
    hills(p, w, h, (110, 196, 96, 255), (150, 214, 120, 255))


def paint_sunset(p, w, h):
    p.fill(p.mask("ellipse", [w * 0.36, h * 0.5, w * 0.64, h * 0.78]), (255, 214, 120, 255))
    hills(p, w, h, (86, 50, 84, 255), (126, 70, 104, 255))


def paint_night(p, w, h):
    for x, y in ((0.15, 0.15), (0.35, 0.3), (0.55, 0.12), (0.8, 0.4), (0.25, 0.5), (0.7, 0.22), (0.9, 0.12)):
        p.fill(p.mask("ellipse", [w * x - 1.5, h * y - 1.5, w * x + 1.5, h * y + 1.5]), (255, 255, 230, 255))
    p.fill(p.mask("ellipse", [w * 0.62, h * 0.1, w * 0.84, h * 0.32]), (250, 246, 210, 255))
    p.cut(p.mask("ellipse", [w * 0.68, h * 0.06, w * 0.9, h * 0.28]))
    hills(p, w, h, (28, 40, 70, 255), (44, 58, 96, 255))


def paint_forest(p, w, h):
    p.fill(p.mask("rrect", [0, h * 0.74, w, h], 0), (70, 140, 70, 255))
    for x, s, c in ((0.14, 30, (40, 110, 60)), (0.38, 38, (52, 128, 66)), (0.62, 34, (40, 110, 60)),
                    (0.86, 40, (52, 128, 66))):
        cx, base = w * x, h * 0.8
        p.fill(p.mask("rrect", [cx - 3, base - 6, cx + 3, base + 8], 1), (110, 76, 48, 255))
        p.fill(p.mask("polygon", [(cx - s * 0.5, base - 4), (cx + s * 0.5, base - 4), (cx, base - s * 1.6)]), c + (255,))


def paint_sea(p, w, h):
    p.fill(p.mask("rrect", [0, h * 0.58, w, h], 0), (40, 120, 200, 255), (20, 70, 150, 255), h * 0.58, h)
    for row, y in enumerate((0.66, 0.76, 0.86)):
        for i in range(5):
            x = w * (i / 4) + (12 if row % 2 else 0)
            p.fill(p.mask("ellipse", [x - 12, h * y - 2, x + 12, h * y + 2]), (200, 230, 255, 200))
    p.fill(p.mask("ellipse", [w * 0.7, h * 0.16, w * 0.88, h * 0.34]), (255, 236, 150, 255))


def paint_snow(p, w, h):
    hills(p, w, h, (250, 252, 255, 255), (226, 236, 248, 255))
    for x, y in ((0.1, 0.2), (0.3, 0.1), (0.5, 0.3), (0.7, 0.14), (0.9, 0.28), (0.2, 0.42), (0.8, 0.48),
                 (0.6, 0.5)):
        p.fill(p.mask("ellipse", [w * x - 2.5, h * y - 2.5, w * x + 2.5, h * y + 2.5]), WHITE)


BACKGROUNDS = [
    ("BgMorning", (120, 190, 250, 255), (210, 236, 255, 255), paint_morning),
    ("BgSunset", (96, 70, 150, 255), (250, 150, 90, 255), paint_sunset),
    ("BgNight", (14, 20, 48, 255), (50, 64, 120, 255), paint_night),
    ("BgForest", (150, 210, 200, 255), (220, 240, 210, 255), paint_forest),
    ("BgSea", (110, 190, 250, 255), (200, 234, 255, 255), paint_sea),
    ("BgSnow", (150, 180, 220, 255), (220, 232, 248, 255), paint_snow),
]


# The widgets of the meta-game's screens, Sprites/MetaUi: the price icon
# (white, tinted by the game), the lit frame of the item in use, the ready
# heart and the speech bubble of the video button, and the two bars of the
# counter gauge.

def draw_point(w, h):
    p = Painter(w, h)
    p.fill(p.mask("polygon", star(w / 2, h / 2 + 1.5, w * 0.46, w * 0.22)), EDGE_GREY)
    p.fill(p.mask("polygon", star(w / 2, h / 2, w * 0.44, w * 0.2)), WHITE)
    return p.finish()


def draw_frame_lit(w, h):
    p = Painter(w, h)
    ring = p.mask("rrect", [2, 2, w - 2, h - 2], 16, width=7)
    p.fill(ring.filter(ImageFilter.GaussianBlur(1.5 * SCALE)), (255, 214, 80, 200))
    p.fill(p.mask("rrect", [4, 4, w - 4, h - 4], 14, width=4), (255, 160, 20, 255))
    return p.finish()


def draw_heart(w, h):
    p = Painter(w, h)
    heart(p, w / 2, h / 2 - 2, w * 0.4, (228, 60, 90, 255))
    return p.finish()


def draw_fukidashi(w, h):
    p = Painter(w, h)
    body = p.mask("rrect", [3, 3, w - 3, h - 16], 16)
    tail = p.mask("polygon", [(w / 2 - 10, h - 18), (w / 2 + 10, h - 18), (w / 2, h - 3)])
    p.fill(body, (255, 150, 40, 255))
    p.fill(tail, (255, 150, 40, 255))
    p.fill(p.mask("rrect", [6, 6, w - 6, h - 19], 13), (255, 184, 64, 255), (255, 150, 40, 255), 6, h - 19)
    return p.finish()


def draw_gauge_part(colour, rim):
    def draw(w, h):
        p = Painter(w, h)
        r = h / 2 - 1
        p.fill(p.mask("rrect", [1, 1, w - 1, h - 1], r), rim)
        p.fill(p.mask("rrect", [3, 3, w - 3, h - 3], r - 2), colour)
        return p.finish()
    return draw


META_UI_SPRITES = [
    ("point", (48, 48), draw_point, None, None),
    ("frame_lit", (64, 64), draw_frame_lit, [22, 22, 22, 22], None),
    ("heart", (64, 64), draw_heart, None, None),
    ("fukidashi", (160, 72), draw_fukidashi, None, None),
    ("gauge_black", (48, 24), draw_gauge_part((44, 46, 56, 255), (20, 22, 28, 255)), [11, 0, 11, 0], None),
    ("gauge_white", (48, 24), draw_gauge_part((250, 250, 252, 255), (150, 156, 170, 255)), [11, 0, 11, 0], None),
]


# ---------------------------------------------------------------------------
# Packing

def pack(images, sheet_width):
    """Skyline packing, tallest first, PADDING pixels apart. The pixel
    sprite gets a white apron inside its padding so a stretched plain
    rectangle keeps hard edges under linear filtering. Returns placements in
    sheet order (top to bottom, left to right) and the sheet height (a power
    of two)."""
    skyline = [(PADDING, PADDING, sheet_width - 2 * PADDING)]  # (x, top, width)
    placed = []
    order = sorted(images, key=lambda item: (-item[1].size[1], -item[1].size[0]))
    for name, img in order:
        apron = PADDING if name == "pixel" else 0
        w, h = img.size[0] + 2 * apron + PADDING, img.size[1] + 2 * apron + PADDING
        best = None
        for i, (x, _, _) in enumerate(skyline):
            if x + w > sheet_width:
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


# ---------------------------------------------------------------------------
# The cube road's tiles: one per cube type, ready-coloured, drawn as a cube
# face with a lighter top edge and an icon for how the cube moves.

TILE = 32
TILE_SHEET = "Texts/Tiled/Stage/CubeTiledSheet"


def tile_face(p, colour):
    p.fill(p.mask("rrect", [1, 1, TILE - 1, TILE - 1], 5), darker(colour, 0.3))
    p.fill(p.mask("rrect", [2, 2, TILE - 2, TILE - 3], 4), lighter(colour, 0.2), colour, 2, TILE - 3)
    p.fill(p.mask("rrect", [4, 3, TILE - 4, 7], 2), (255, 255, 255, 90))


def tile_arrow(p, direction):
    """A white arrow through the tile's centre: "left", "right", "up", "down"."""
    c, s = TILE / 2, TILE * 0.28
    right = [(c - s, c - s * 0.3), (c, c - s * 0.3), (c, c - s * 0.8), (c + s, c), (c, c + s * 0.8),
             (c, c + s * 0.3), (c - s, c + s * 0.3)]
    turn = {"right": lambda x, y: (x, y), "left": lambda x, y: (2 * c - x, y),
            "down": lambda x, y: (y, x), "up": lambda x, y: (y, 2 * c - x)}[direction]
    p.fill(p.mask("polygon", [turn(x, y) for x, y in right]), WHITE)


def cube_tile(colour=None, arrow=None, icon=None):
    def draw(w, h):
        p = Painter(w, h)
        if icon == "goal":
            tile_face(p, (236, 239, 244, 255))
            cell = (TILE - 8) / 4
            for i in range(4):
                for j in range(4):
                    if (i + j) % 2 == 0:
                        x, y = 4 + i * cell, 5 + j * cell
                        p.fill(p.mask("rrect", [x, y, x + cell, y + cell], 0), (40, 44, 56, 255))
            return p.finish()
        tile_face(p, colour)
        if arrow:
            tile_arrow(p, arrow)
        if icon == "start":
            c = TILE / 2
            p.fill(p.mask("polygon", [(c - 5, c - 7), (c + 8, c), (c - 5, c + 7)]), WHITE)
        return p.finish()
    return draw


# In tile order: Normal, Left (slides towards +x), Right (towards -x), Down
# (rises into place), Up (drops into place), Goal, Start, and a spare plain tile.
CUBE_TILES = [
    cube_tile((176, 190, 214, 255)),
    cube_tile((246, 150, 46, 255), arrow="right"),
    cube_tile((246, 150, 46, 255), arrow="left"),
    cube_tile((64, 170, 190, 255), arrow="up"),
    cube_tile((64, 170, 190, 255), arrow="down"),
    cube_tile(icon="goal"),
    cube_tile((76, 186, 92, 255), icon="start"),
    cube_tile((96, 100, 118, 255)),
]


def write_tile_sheet(root, path):
    """The tiles side by side, as the map editor cuts a tileset image; path
    is relative to the resource root and has no extension."""
    folder, name = os.path.split(os.path.join(root, path))
    sheet = Image.new("RGBA", (TILE * len(CUBE_TILES), TILE), CLEAR)
    entries = []
    for i, draw in enumerate(CUBE_TILES):
        sheet.paste(draw(TILE, TILE), (i * TILE, 0))
        entries.append({"name": f"{name}_{i}", "x": i * TILE, "y": 0, "w": TILE, "h": TILE, "pivot": [0.5, 0.5]})
    os.makedirs(folder, exist_ok=True)
    sheet.save(os.path.join(folder, name + ".png"), optimize=True)
    lines = ",\n".join("    " + json.dumps(e) for e in entries)
    head = json.dumps({"image": name + ".png", "width": sheet.size[0], "height": TILE})[:-1]
    with open(os.path.join(folder, name + ".json"), "w", encoding="utf-8", newline="\n") as f:
        f.write(f'{head},\n  "sprites": [\n{lines}\n  ]\n}}\n')
    print(f"{path}.png: {sheet.size[0]}x{TILE}, {len(entries)} sprites")


SPOTLIGHT_MASK = "Sprites/SpotlightMask"
SPOTLIGHT_SIZE, SPOTLIGHT_CLEAR = 30, 10
SPOTLIGHT_DARK = (0, 0, 0, 180)


def write_whole(root, path, image):
    """One image as a sheet of one sprite covering it, named after the file;
    path is relative to the resource root and has no extension."""
    folder, name = os.path.split(os.path.join(root, path))
    w, h = image.size
    os.makedirs(folder, exist_ok=True)
    image.save(os.path.join(folder, name + ".png"), optimize=True)
    entry = {"name": name, "x": 0, "y": 0, "w": w, "h": h, "pivot": [0.5, 0.5]}
    head = json.dumps({"image": name + ".png", "width": w, "height": h})[:-1]
    with open(os.path.join(folder, name + ".json"), "w", encoding="utf-8", newline="\n") as f:
        f.write(f'{head},\n  "sprites": [\n    {json.dumps(entry)}\n  ]\n}}\n')
    print(f"{path}.png: {w}x{h}, 1 sprite")


def write_spotlight_mask(root, path):
    """Hard pixel edges: a scaled-up texel row fades the spot's rim."""
    image = Image.new("RGBA", (SPOTLIGHT_SIZE, SPOTLIGHT_SIZE), SPOTLIGHT_DARK)
    lo = (SPOTLIGHT_SIZE - SPOTLIGHT_CLEAR) // 2
    # Clear black, so filtering at the rim blends only alpha.
    image.paste((0, 0, 0, 0), (lo, lo, lo + SPOTLIGHT_CLEAR, lo + SPOTLIGHT_CLEAR))
    write_whole(root, path, image)



# ---------------------------------------------------------------------------
# The tutorial's pictures: the room behind the guide, the guide's flip-book,
# the soft spotlight and its pointer.

ROOM = "Sprites/Scenarios/Bgs/Room"
GUIDE = "Sprites/Scenarios/Chara/Guide"
SOFT_SPOTLIGHT = "Sprites/Scenarios/SoftSpotlight"
POINTER = "Sprites/Scenarios/Pointer"
ROOM_SIZE = (320, 568)      # drawn at half the screen's size
GUIDE_SIZE = 160
SOFT_SIZE, SOFT_CLEAR, SOFT_RIM = 96, 32, 6
SOFT_DARK = 176             # alpha of the dimming
POINTER_SIZE = 64


def draw_room(w, h):
    """A bright room: a striped wall with a window and a shelf, a wooden
    floor with a round rug, and a plant in a pot."""
    p = Painter(w, h)
    floor_y = h * 0.66
    p.fill(p.mask("rrect", [0, 0, w, floor_y], 0), (255, 243, 222, 255), (250, 228, 196, 255), 0, floor_y)
    for i in range(9):
        x = 12 + i * 38
        p.fill(p.mask("rrect", [x, 0, x + 14, floor_y], 0), (255, 255, 255, 70))
    # The window: frame, sky, a cloud, the cross bars.
    wx0, wy0, wx1, wy1 = 36, 70, 176, 220
    p.shadow(p.mask("rrect", [wx0, wy0, wx1, wy1], 8), 3, 3, 0.25)
    p.fill(p.mask("rrect", [wx0, wy0, wx1, wy1], 8), (214, 168, 118, 255))
    p.fill(p.mask("rrect", [wx0 + 8, wy0 + 8, wx1 - 8, wy1 - 8], 4), (140, 204, 250, 255), (206, 236, 255, 255),
           wy0, wy1)
    for cx, cy, r in ((82, 120, 16), (102, 112, 20), (124, 122, 15)):
        p.fill(p.mask("ellipse", [cx - r, cy - r * 0.75, cx + r, cy + r * 0.75]), WHITE)
    mid_x, mid_y = (wx0 + wx1) / 2, (wy0 + wy1) / 2
    p.fill(p.mask("rrect", [mid_x - 3, wy0 + 6, mid_x + 3, wy1 - 6], 0), (214, 168, 118, 255))
    p.fill(p.mask("rrect", [wx0 + 6, mid_y - 3, wx1 - 6, mid_y + 3], 0), (214, 168, 118, 255))
    # The shelf with books and a ball.
    sx0, sy = 200, 168
    p.fill(p.mask("rrect", [sx0, sy, sx0 + 104, sy + 8], 2), (176, 124, 80, 255))
    x = sx0 + 6
    for colour, bw, bh in (((232, 96, 88), 12, 44), ((96, 160, 226), 14, 50), ((250, 196, 70), 10, 40),
                           ((112, 190, 120), 14, 46)):
        p.fill(p.mask("rrect", [x, sy - bh, x + bw, sy], 2), (*colour, 255))
        x += bw + 2
    p.fill(p.mask("ellipse", [x + 14, sy - 26, x + 40, sy]), (246, 150, 46, 255))
    # The floor: boards, a skirting board, the rug.
    p.fill(p.mask("rrect", [0, floor_y, w, h], 0), (222, 170, 116, 255), (196, 140, 90, 255), floor_y, h)
    for i in range(1, 6):
        y = floor_y + i * (h - floor_y) / 6
        p.fill(p.mask("rrect", [0, y, w, y + 1.5], 0), (170, 118, 74, 160))
    p.fill(p.mask("rrect", [0, floor_y - 8, w, floor_y + 2], 0), (255, 255, 255, 255))
    p.fill(p.mask("ellipse", [40, h - 120, 280, h - 40]), (236, 120, 128, 255))
    p.fill(p.mask("ellipse", [60, h - 110, 260, h - 50], width=5), (255, 190, 196, 255))
    # The plant: a pot and three leaves.
    px = 262
    for dx, dy, lean in ((-14, -46, -0.5), (12, -50, 0.5), (0, -64, 0.0)):
        cx, cy = px + dx, floor_y + dy
        pts = [(cx + lean * 18 + math.cos(a) * 10 - math.sin(a) * 0, cy + math.sin(a) * 22)
               for a in [i * math.pi / 8 for i in range(16)]]
        p.fill(p.mask("polygon", pts), (92, 176, 96, 255))
    p.fill(p.mask("polygon", [(px - 22, floor_y - 34), (px + 22, floor_y - 34), (px + 16, floor_y + 6),
                              (px - 16, floor_y + 6)]), (232, 128, 72, 255))
    return p.finish()


GUIDE_BODY = (255, 250, 236, 255)
GUIDE_EDGE = (226, 206, 170, 255)
GUIDE_INK = (60, 48, 44, 255)


def lower_half(p, mask, y):
    """The part of mask below the line y (final pixels)."""
    return ImageChops.multiply(mask, p.mask("rrect", [0, y, p.w, p.h], 0))


def capsule(p, x0, y0, x1, y1, r):
    """A mask of a rounded bar from (x0, y0) to (x1, y1), r thick each side."""
    m = Image.new("L", p.image.size, 0)
    d = ImageDraw.Draw(m)
    d.line([(x0 * SCALE, y0 * SCALE), (x1 * SCALE, y1 * SCALE)], fill=255, width=round(2 * r * SCALE))
    for x, y in ((x0, y0), (x1, y1)):
        d.ellipse([(x - r) * SCALE, (y - r) * SCALE, (x + r) * SCALE, (y + r) * SCALE], fill=255)
    return m


def draw_guide(frame):
    """The guide: a round tile with a sprout, a face and two arms. Frame 0
    looks ahead, frame 1 blinks, frame 2 waves its right arm."""
    def draw(w, h):
        p = Painter(w, h)
        body = [26, 34, 134, 140]
        # Arms behind the body: the left one down, the right one down or up.
        p.fill(capsule(p, 30, 100, 18, 114, 8), GUIDE_EDGE)
        if frame == 2:
            p.fill(capsule(p, 126, 94, 146, 58, 8), GUIDE_EDGE)
        else:
            p.fill(capsule(p, 130, 100, 142, 114, 8), GUIDE_EDGE)
        p.shadow(p.mask("ellipse", [38, 140, 122, 154]), 0, 2, 0.35)
        p.fill(p.mask("rrect", body, 34), GUIDE_EDGE)
        p.fill(p.mask("rrect", [body[0] + 4, body[1] + 4, body[2] - 4, body[3] - 8], 30), GUIDE_BODY,
               (248, 236, 210, 255), body[1], body[3])
        # Feet.
        for x in (46, 94):
            p.fill(p.mask("ellipse", [x, 132, x + 22, 146]), (246, 150, 46, 255))
        # The sprout on top.
        p.fill(p.mask("rrect", [78, 14, 82, 38], 2), (92, 176, 96, 255))
        p.fill(p.mask("ellipse", [56, 8, 80, 22]), (112, 196, 108, 255))
        p.fill(p.mask("ellipse", [80, 4, 106, 20]), (112, 196, 108, 255))
        # Eyes: open ovals with a shine, or closed arcs when blinking.
        for cx in (62, 98):
            if frame == 1:
                p.fill(lower_half(p, p.mask("ellipse", [cx - 9, 72, cx + 9, 88], width=3), 80), GUIDE_INK)
            else:
                p.fill(p.mask("ellipse", [cx - 7, 68, cx + 7, 88]), GUIDE_INK)
                p.fill(p.mask("ellipse", [cx - 3, 71, cx + 2, 77]), WHITE)
        # Cheeks and a smile.
        for cx in (46, 114):
            p.fill(p.mask("ellipse", [cx - 9, 90, cx + 9, 100]), (250, 150, 150, 170))
        p.fill(lower_half(p, p.mask("ellipse", [70, 86, 90, 106]), 96), (200, 80, 80, 255))
        return p.finish()
    return draw


GUIDE_SPRITES = [(f"Guide_{i}", (GUIDE_SIZE, GUIDE_SIZE), draw_guide(i), None, None) for i in range(3)]


def draw_soft_spotlight():
    """The dimming texture: dark everywhere but a clear middle third whose
    rim fades out over SOFT_RIM pixels, with rounded corners. The middle
    third is what the mask lays over the spotlit rectangle."""
    image = Image.new("RGBA", (SOFT_SIZE, SOFT_SIZE), (0, 0, 0, SOFT_DARK))
    lo, hi = (SOFT_SIZE - SOFT_CLEAR) / 2, (SOFT_SIZE + SOFT_CLEAR) / 2
    corner = 4
    for y in range(SOFT_SIZE):
        for x in range(SOFT_SIZE):
            # Distance from the pixel's middle to the rounded clear square.
            qx = max(abs(x + 0.5 - SOFT_SIZE / 2) - (hi - lo) / 2 + corner, 0)
            qy = max(abs(y + 0.5 - SOFT_SIZE / 2) - (hi - lo) / 2 + corner, 0)
            d = math.hypot(qx, qy) - corner
            t = min(max(d / SOFT_RIM, 0.0), 1.0)
            image.putpixel((x, y), (0, 0, 0, round(SOFT_DARK * t * t * (3 - 2 * t))))
    return image


def draw_pointer(w, h):
    """An orange arrow pointing down, with a white rim and a soft shadow."""
    p = Painter(w, h)
    shape = [(22, 6), (42, 6), (42, 30), (56, 30), (32, 58), (8, 30), (22, 30)]
    grown = [(22 - 3, 3), (42 + 3, 3), (42 + 3, 27), (62, 27), (32, 62), (2, 27), (22 - 3, 27)]
    p.shadow(p.mask("polygon", grown), 2, 2, 0.4)
    p.fill(p.mask("polygon", grown), WHITE)
    p.fill(p.mask("polygon", shape), (255, 176, 64, 255), (240, 112, 40, 255), 6, 58)
    return bleed(p.finish())


def write_scenario_pictures(root):
    write_whole(root, ROOM, draw_room(*ROOM_SIZE).convert("RGB").convert("RGBA"))
    write_sheet(root, GUIDE, GUIDE_SPRITES, 512)
    write_whole(root, SOFT_SPOTLIGHT, draw_soft_spotlight())
    write_whole(root, POINTER, draw_pointer(POINTER_SIZE, POINTER_SIZE))

def write_sheet(root, path, sprites, sheet_width):
    """Draws, packs and writes one sheet; path is relative to the resource
    root and has no extension."""
    folder, name = os.path.split(os.path.join(root, path))
    images = [(sprite_name, draw(*size)) for sprite_name, size, draw, _, _ in sprites]
    placed, height = pack(images, sheet_width)
    sheet = Image.new("RGBA", (sheet_width, height), CLEAR)
    entries = []
    specs = {sprite_name: (border, pivot) for sprite_name, _, _, border, pivot in sprites}
    for sprite_name, img, x, y, apron in placed:
        if apron:
            sheet.paste(WHITE, (x - apron, y - apron, x + img.size[0] + apron, y + img.size[1] + apron))
        sheet.paste(img, (x, y))
        border, pivot = specs[sprite_name]
        entry = {"name": sprite_name, "x": x, "y": y, "w": img.size[0], "h": img.size[1]}
        if border:
            entry["border"] = border
        entry["pivot"] = pivot or [0.5, 0.5]
        entries.append(entry)

    os.makedirs(folder, exist_ok=True)
    bleed(sheet).save(os.path.join(folder, name + ".png"), optimize=True)
    # One sprite per line keeps the atlas readable and its diffs small.
    lines = ",\n".join("    " + json.dumps(e, ensure_ascii=False) for e in entries)
    head = json.dumps({"image": name + ".png", "width": sheet_width, "height": height})[:-1]
    with open(os.path.join(folder, name + ".json"), "w", encoding="utf-8", newline="\n") as f:
        f.write(f'{head},\n  "sprites": [\n{lines}\n  ]\n}}\n')
    print(f"{path}.png: {sheet_width}x{height}, {len(entries)} sprites")


# ---------------------------------------------------------------------------
# The merge table: unit icons, frames, cell, row and table plates, the
# level-up button's pictures and its light.

MERGE_ICON_FOLDER = "Merge/Sprites/MergeTableSprites"
MERGE_SHEET = "Merge/Sprites/MergeSheet"
MERGE_WEAPONS = ("sword", "spear", "arrow", "magic")
MERGE_LEVELS = range(1, 12)
MERGE_ICON = 96
# The battle figures' tint by level (index = level), as the game's table.
MERGE_LEVEL_COLOURS = [
    (1, 1, 1), (1, 0, 0.5), (0, 0, 1), (0, 0.5, 1), (0, 1, 1), (0, 1, 0.5),
    (0, 1, 0), (0.5, 1, 0), (1, 1, 0), (1, 0.5, 0), (1, 0, 1), (1, 0, 0),
]
GLYPH_INK = (250, 250, 252, 255)
GLYPH_EDGE = (34, 38, 52, 255)


def level_colour(level):
    r, g, b = MERGE_LEVEL_COLOURS[max(0, min(level, len(MERGE_LEVEL_COLOURS) - 1))]
    return (round(r * 255), round(g * 255), round(b * 255), 255)


def rotated(points, cx, cy, degrees):
    a = math.radians(degrees)
    ca, sa = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * ca - (y - cy) * sa, cy + (x - cx) * sa + (y - cy) * ca) for x, y in points]


def glyph_sword(cx, cy, s):
    blade = [(cx - 3.5 * s, cy + 8 * s), (cx - 3.5 * s, cy - 20 * s), (cx, cy - 27 * s),
             (cx + 3.5 * s, cy - 20 * s), (cx + 3.5 * s, cy + 8 * s)]
    guard = [(cx - 12 * s, cy + 8 * s), (cx + 12 * s, cy + 8 * s), (cx + 12 * s, cy + 13 * s), (cx - 12 * s, cy + 13 * s)]
    grip = [(cx - 3 * s, cy + 13 * s), (cx + 3 * s, cy + 13 * s), (cx + 3 * s, cy + 25 * s), (cx - 3 * s, cy + 25 * s)]
    return [rotated(part, cx, cy, 45) for part in (blade, guard, grip)]


def glyph_spear(cx, cy, s):
    shaft = [(cx - 2.2 * s, cy - 14 * s), (cx + 2.2 * s, cy - 14 * s), (cx + 2.2 * s, cy + 29 * s), (cx - 2.2 * s, cy + 29 * s)]
    head = [(cx, cy - 30 * s), (cx + 7 * s, cy - 14 * s), (cx, cy - 9 * s), (cx - 7 * s, cy - 14 * s)]
    return [rotated(part, cx, cy, 45) for part in (shaft, head)]


def glyph_arrow(cx, cy, s):
    shaft = [(cx - 1.8 * s, cy - 18 * s), (cx + 1.8 * s, cy - 18 * s), (cx + 1.8 * s, cy + 22 * s), (cx - 1.8 * s, cy + 22 * s)]
    head = [(cx, cy - 29 * s), (cx + 7 * s, cy - 16 * s), (cx - 7 * s, cy - 16 * s)]
    fletch = [(cx - 1.8 * s, cy + 12 * s), (cx - 8 * s, cy + 18 * s), (cx - 8 * s, cy + 27 * s), (cx - 1.8 * s, cy + 21 * s),
              (cx + 1.8 * s, cy + 21 * s), (cx + 8 * s, cy + 27 * s), (cx + 8 * s, cy + 18 * s), (cx + 1.8 * s, cy + 12 * s)]
    return [rotated(part, cx, cy, 45) for part in (shaft, head, fletch)]


def glyph_magic(cx, cy, s):
    staff = [(cx - 2.2 * s, cy - 6 * s), (cx + 2.2 * s, cy - 6 * s), (cx + 2.2 * s, cy + 29 * s), (cx - 2.2 * s, cy + 29 * s)]
    parts = [rotated(staff, cx, cy, 30)]
    ox, oy = rotated([(cx, cy - 15 * s)], cx, cy, 30)[0]
    parts.append(star(ox, oy, 13 * s, 5.5 * s))
    return parts


MERGE_GLYPHS = {"sword": glyph_sword, "spear": glyph_spear, "arrow": glyph_arrow, "magic": glyph_magic}


def draw_merge_icon(weapon, level):
    """A disc in the level's colour with the weapon's white glyph, outlined,
    and one pip per level along the bottom."""
    w = h = MERGE_ICON
    p = Painter(w, h)
    colour = level_colour(level)
    p.shadow(p.mask("ellipse", [8, 8, w - 8, h - 8]), 2, 2, 0.35)
    p.fill(p.mask("ellipse", [8, 8, w - 8, h - 8]), darker(colour, 0.35))
    p.fill(p.mask("ellipse", [11, 11, w - 11, h - 11]), lighter(colour, 0.25), darker(colour, 0.1), 11, h - 11)
    cx, cy = w / 2, h / 2 - 4
    for part in MERGE_GLYPHS[weapon](cx, cy, 1.05):
        outline = p.mask("polygon", part).filter(ImageFilter.MaxFilter(9))
        p.fill(outline, GLYPH_EDGE)
    for part in MERGE_GLYPHS[weapon](cx, cy, 1.05):
        p.fill(p.mask("polygon", part), GLYPH_INK)
    # The pips: up to six in a lower row, the rest in a row above it.
    rows = [min(level, 6), max(level - 6, 0)]
    for r, count in enumerate(rows):
        y = h - 17 - r * 8
        for i in range(count):
            x = w / 2 + (i - (count - 1) / 2) * 8
            p.fill(p.mask("ellipse", [x - 3.2, y - 3.2, x + 3.2, y + 3.2]), GLYPH_EDGE)
            p.fill(p.mask("ellipse", [x - 2.2, y - 2.2, x + 2.2, y + 2.2]), (255, 236, 120, 255))
    return p.finish()


def draw_merge_frame(rim_top, rim_bottom):
    def draw(w, h):
        p = Painter(w, h)
        p.fill(p.mask("rrect", [1, 1, w - 1, h - 1], 18, width=7), rim_top, rim_bottom)
        p.fill(p.mask("rrect", [4, 4, w - 4, h - 4], 15, width=1.5), (255, 255, 255, 170))
        return p.finish()
    return draw


def draw_merge_cell(w, h):
    """An empty slot: a sunken, see-through dark square."""
    p = Painter(w, h)
    p.fill(p.mask("rrect", [2, 2, w - 2, h - 2], 16), (40, 46, 70, 150))
    p.fill(p.mask("rrect", [2, 2, w - 2, h - 2], 16, width=3), (18, 22, 38, 200))
    p.fill(p.mask("rrect", [5, h - 12, w - 5, h - 5], 6), (255, 255, 255, 40))
    return p.finish()


def draw_merge_row(w, h):
    p = Painter(w, h)
    p.fill(p.mask("rrect", [2, 4, w - 2, h - 4], 14), (118, 86, 56, 120))
    return p.finish()


def draw_merge_table(w, h):
    """The table's board: brown wood with a lighter rim."""
    p = Painter(w, h)
    p.shadow(p.mask("rrect", [2, 2, w - 2, h - 2], 22), 2, 3, 0.4)
    p.fill(p.mask("rrect", [2, 2, w - 2, h - 2], 22), (214, 168, 104, 255), (170, 118, 64, 255))
    p.fill(p.mask("rrect", [10, 10, w - 10, h - 10], 16), (150, 102, 58, 255), (124, 82, 46, 255))
    return p.finish()


def draw_light(w, h):
    """Twelve soft rays around a bright middle, white for tinting."""
    p = Painter(w, h)
    cx, cy = w / 2, h / 2
    rays = Image.new("L", p.image.size, 0)
    d = ImageDraw.Draw(rays)
    for i in range(12):
        a0 = math.radians(i * 30 - 6)
        a1 = math.radians(i * 30 + 6)
        r = w / 2 - 2
        d.polygon([(cx * SCALE, cy * SCALE),
                   ((cx + r * math.cos(a0)) * SCALE, (cy + r * math.sin(a0)) * SCALE),
                   ((cx + r * math.cos(a1)) * SCALE, (cy + r * math.sin(a1)) * SCALE)], fill=170)
    p.fill(rays.filter(ImageFilter.GaussianBlur(1.5 * SCALE)), WHITE)
    glow = p.mask("ellipse", [cx - w * 0.22, cy - h * 0.22, cx + w * 0.22, cy + h * 0.22])
    p.fill(glow.filter(ImageFilter.GaussianBlur(6 * SCALE)), WHITE)
    return p.finish()


MERGE_SPRITES = [
    ("frame_sword", (MERGE_ICON, MERGE_ICON), draw_merge_frame((255, 226, 110, 255), (206, 140, 24, 255)), None, None),
    ("frame_arrow", (MERGE_ICON, MERGE_ICON), draw_merge_frame((150, 232, 120, 255), (52, 150, 60, 255)), None, None),
    ("cell", (100, 100), draw_merge_cell, [24, 24, 24, 24], None),
    ("row", (128, 64), draw_merge_row, [20, 20, 20, 20], None),
    ("table", (128, 128), draw_merge_table, [40, 40, 40, 40], None),
    ("coin", (96, 96), draw_coin, None, None),
    ("video", (96, 96), draw_icon_video, None, None),
    ("light", (192, 192), draw_light, None, None),
]


def write_merge_pictures(root):
    """The level-up and table parts in one sheet; each unit icon a sheet of
    its own, named weapon + level."""
    write_sheet(root, MERGE_SHEET, MERGE_SPRITES, 512)
    for weapon in MERGE_WEAPONS:
        for level in MERGE_LEVELS:
            write_whole(root, f"{MERGE_ICON_FOLDER}/{weapon}{level}", bleed(draw_merge_icon(weapon, level)))


# Resource path, sprites, sheet width.
SHEETS = [
    ("Sprites/Ui", SPRITES, 1024),
    ("Sprites/Thumbnail/thumbnailSheet", THUMBNAIL_SPRITES, 1024),
    ("Sprites/Thumbnail/Equipment/EquipmentHatSheet", HAT_SPRITES, 512),
    ("Sprites/Thumbnail/Equipment/EquipmentNeckSheet", NECK_SPRITES, 512),
    ("Sprites/Effect", EFFECT_SPRITES, 512),
    ("Sprites/GameEffect", GAME_EFFECT_SPRITES, 512),
    ("Sprites/Ranking/RankingSheet", RANKING_SPRITES, 512),
    ("Spine/Items/itemHats", WORN_HAT_SPRITES, 512),
    ("Spine/Items/itemNecks", WORN_NECK_SPRITES, 512),
    ("City/Sprites/AnimalThumbnailSheet", ANIMAL_THUMB_SPRITES, 1024),
    ("City/Sprites/AnimalSideSheet", ANIMAL_SIDE_SPRITES, 1024),
    ("Sprites/Gacha/GachaSheet", GACHA_SPRITES, 512),
    ("Sprites/Shop/ShopSheet", SHOP_SPRITES, 512),
    ("Sprites/StageSelect/StageSelectSheet", STAGE_SELECT_SPRITES, 512),
] + [(f"City/Sprites/rank{n}", [(f"rank{n}", (128, 128), lambda w, h, n=n: draw_rank_star(w, h, n), None, None)],
      256) for n in range(4)] + [
    ("Sprites/MetaUi", META_UI_SPRITES, 256),
] + [(f"Sprites/Bg/{name}", [("cube4", (CUBE, CUBE), draw_cube(colour, pattern), None, None)], 128)
     for name, colour, pattern in CUBE_SKINS] + [
    (f"Sprites/BackGrounds/{name}", [(name, (BG, BG), draw_background(top, bottom, paint), None, None)], 256)
    for name, top, bottom, paint in BACKGROUNDS]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--out", default=DEFAULT_OUT, help="resource root to write the sheets under")
    args = parser.parse_args()
    for path, sprites, width in SHEETS:
        write_sheet(args.out, path, sprites, width)
    write_tile_sheet(args.out, TILE_SHEET)
    write_spotlight_mask(args.out, SPOTLIGHT_MASK)
    write_scenario_pictures(args.out)
    write_merge_pictures(args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
