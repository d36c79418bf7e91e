"""Shared palette, paths and small drawing helpers of the art generator."""
import json
import os
import subprocess
from functools import lru_cache

from PIL import Image, ImageDraw, ImageFilter, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
IMAGES = os.path.join(ROOT, "resources", "images")
NODE = os.path.join(HERE, "node_modules")
FLAG_DIR = os.path.join(NODE, "flag-icons", "flags", "4x3")
GAME_ICONS = os.path.join(NODE, "@iconify-json", "game-icons", "icons.json")

# One arena palette for everything: near-black surfaces, hot accents.
INK = (14, 15, 20)
PANEL = (28, 30, 40)
RIM = (64, 66, 80)
WHITE = (245, 245, 245)
RED = (229, 57, 53)
GOLD = (255, 193, 7)
ORANGE = (255, 112, 30)
BLUE = (33, 150, 243)
CYAN = (0, 188, 212)
GREEN = (67, 176, 71)
PURPLE = (142, 68, 173)
MAGENTA = (216, 27, 96)
SILVER = (190, 198, 206)
BRONZE = (205, 127, 50)
GREY = (120, 124, 134)

FONT_TITLE = "/usr/share/fonts/opentype/bebas-neue/BebasNeue-Regular.otf"
FONT_BOLD = "/usr/share/fonts/truetype/roboto/unhinted/RobotoCondensed-Bold.ttf"


def out(name):
    return os.path.join(IMAGES, name)


WRITTEN = []   # PNGs written by this run, for the palette pass


def save_png(img, name):
    img.save(out(name), optimize=True)
    WRITTEN.append(out(name))


def save_jpg(img, name, quality=80):
    # Baseline, not progressive: a progressive file decodes in several passes over a
    # buffer of the whole picture, which took the full-screen backgrounds over twice as long.
    img.convert("RGB").save(out(name), quality=quality, optimize=True, progressive=False)


def font(path, size):
    return ImageFont.truetype(path, size)


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def lighter(c, t=0.35):
    return mix(c, (255, 255, 255), t)


def darker(c, t=0.45):
    return mix(c, (0, 0, 0), t)


def svg_to_image(svg_text, width, height):
    """Renders SVG text with rsvg-convert and returns an RGBA image."""
    proc = subprocess.run(["rsvg-convert", "-w", str(width), "-h", str(height), "-f", "png"],
                          input=svg_text.encode(), capture_output=True, check=True)
    from io import BytesIO
    return Image.open(BytesIO(proc.stdout)).convert("RGBA")


@lru_cache(maxsize=1)
def _icon_set():
    with open(GAME_ICONS) as f:
        data = json.load(f)
    return data


def glyph(name, size, colour=WHITE):
    """A game-icons glyph as an RGBA image of the given colour (transparent elsewhere)."""
    data = _icon_set()
    icons, aliases = data["icons"], data.get("aliases", {})
    if name not in icons and name in aliases:
        name = aliases[name]["parent"]
    body = icons[name]["body"]
    w = icons[name].get("width", data.get("width", 512))
    h = icons[name].get("height", data.get("height", 512))
    hexcol = "#%02x%02x%02x" % colour
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {w} {h}" '
           f'color="{hexcol}" fill="{hexcol}">{body}</svg>')
    return svg_to_image(svg, size, size)


def has_glyph(name):
    data = _icon_set()
    return name in data["icons"] or name in data.get("aliases", {})


def vertical_gradient(size, top, bottom):
    w, h = size
    grad = Image.new("RGB", (1, h))
    for y in range(h):
        grad.putpixel((0, y), mix(top, bottom, y / max(1, h - 1)))
    return grad.resize((w, h))


def radial_glow(size, centre, radius, colour, strength=1.0):
    """An RGBA layer with a soft round glow of the colour."""
    w, h = size
    layer = Image.new("L", (w, h), 0)
    d = ImageDraw.Draw(layer)
    cx, cy = centre
    d.ellipse([cx - radius, cy - radius, cx + radius, cy + radius], fill=int(255 * strength))
    layer = layer.filter(ImageFilter.GaussianBlur(radius * 0.45))
    glow = Image.new("RGBA", (w, h), colour + (0,))
    glow.putalpha(layer)
    return glow


def shadow_of(img, offset=(0, 3), blur=3, alpha=160):
    """A blurred dark copy of an RGBA image's shape, for drop shadows."""
    a = img.getchannel("A").point(lambda v: v * alpha // 255)
    sh = Image.new("RGBA", img.size, (0, 0, 0, 0))
    black = Image.new("RGBA", img.size, (0, 0, 0, 255))
    black.putalpha(a)
    sh.alpha_composite(black, dest=offset)
    return sh.filter(ImageFilter.GaussianBlur(blur))


def outlined_text(canvas, xy, text, fnt, fill, stroke, stroke_width, anchor="mm"):
    d = ImageDraw.Draw(canvas)
    d.text(xy, text, font=fnt, fill=fill, stroke_width=stroke_width, stroke_fill=stroke, anchor=anchor)


def greyscale(img, dim=0.75):
    """Black-and-white variant of an RGBA icon: luminance only, a little darker."""
    alpha = img.getchannel("A")
    g = img.convert("L").point(lambda v: int(v * dim))
    bw = Image.merge("RGBA", (g, g, g, alpha))
    return bw
