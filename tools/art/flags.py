"""Country flags named by three-letter code, rendered from the flag-icons SVG set."""
import os

from PIL import Image, ImageDraw

import assetnames as names
from common import FLAG_DIR, save_png, svg_to_image

W, H = 120, 90

# The Netherlands Antilles are not in the set (the country was dissolved in 2010):
# white field, blue band, red upright stripe, five white stars.
ANTILLES_SVG = """<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 640 480">
<rect width="640" height="480" fill="#fff"/><rect y="160" width="640" height="160" fill="#012a87"/>
<rect x="270" width="100" height="480" fill="#dc171d"/>
<g fill="#fff">%s</g></svg>"""


def _star(cx, cy, r):
    import math
    pts = []
    for k in range(10):
        a = -math.pi / 2 + k * math.pi / 5
        rr = r if k % 2 == 0 else r * 0.4
        pts.append(f"{cx + rr * math.cos(a):.1f},{cy + rr * math.sin(a):.1f}")
    return f'<polygon points="{" ".join(pts)}"/>'


def antilles():
    stars = "".join(_star(x, y, 22) for x, y in [(140, 200), (190, 280), (450, 200), (500, 280), (470, 240)])
    return ANTILLES_SVG % stars


def framed(img):
    """A thin dark edge keeps white and pale flags readable on light panels too."""
    d = ImageDraw.Draw(img)
    d.rectangle([0, 0, W - 1, H - 1], outline=(20, 20, 24, 255), width=2)
    return img


def generate():
    for code, iso in sorted(names.COUNTRY_FLAGS.items()):
        if iso is None:
            svg = antilles()
        else:
            with open(os.path.join(FLAG_DIR, iso + ".svg")) as f:
                svg = f.read()
        img = svg_to_image(svg, W, H)
        save_png(framed(img.convert("RGBA")), code + ".png")
