"""Face-avatar layers and staff portraits, from the avataaars set.

faces.mjs writes each layer and portrait as SVG on one shared 280 x 280 drawing,
so any face, eyes, eyebrows, hair and facial hair stack into one face; this file
renders them into the bundle. Layers are 256 x 256 with transparency, portraits
160 x 160 without.
"""
import json
import os
import subprocess

import assetnames as names
from common import HERE, save_png, svg_to_image

LAYER = 256
PORTRAIT = 160


def drawings(*args):
    """(file name, SVG text) pairs that faces.mjs writes for the given request."""
    proc = subprocess.run(["node", os.path.join(HERE, "faces.mjs"), *args], capture_output=True, text=True,
                          check=True, cwd=HERE)
    for line in proc.stdout.splitlines():
        item = json.loads(line)
        yield item["name"], item["svg"]


def layers():
    for name, svg in drawings("layers"):
        save_png(svg_to_image(svg, LAYER, LAYER), name)


def portraits():
    females = ",".join(str(n) for n in sorted(names.FEMALE_PORTRAITS))
    for name, svg in drawings("portraits", females, str(names.PORTRAIT_COUNT)):
        save_png(svg_to_image(svg, PORTRAIT, PORTRAIT).convert("RGB"), name)


def generate():
    layers()
    portraits()
