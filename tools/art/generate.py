#!/usr/bin/python3
"""Draws every bundle image into resources/images and rewrites resources/assets.txt.

Run from anywhere: /usr/bin/python3 tools/art/generate.py [family ...]
Families: flags avatars icons scenes (default: all; icons includes othergames, which
draws only the about screen's other-game icons; scenes includes sliders, which draws
only the level slider's art). Needs python3-pil,
librsvg2-bin (rsvg-convert), pngquant, and `npm ci` run once in tools/art.
"""
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import avatars  # noqa: E402
import flags  # noqa: E402
import icons  # noqa: E402
import scenes  # noqa: E402
import write_manifest  # noqa: E402
from common import IMAGES, WRITTEN  # noqa: E402

FAMILIES = {"flags": flags.generate, "avatars": avatars.generate, "icons": icons.generate, "scenes": scenes.generate,
            "othergames": icons.other_games, "sliders": scenes.sliders}


def quantise():
    """Palette-reduces the PNGs (pngquant keeps alpha); a file pngquant cannot improve stays as drawn."""
    if not shutil.which("pngquant"):
        print("pngquant not found: PNGs stay unquantised")
        return
    files = sorted(set(WRITTEN))
    for i in range(0, len(files), 200):
        subprocess.run(["pngquant", "--force", "--skip-if-larger", "--quality=70-95", "--speed=3",
                        "--ext", ".png", "--"] + files[i:i + 200], check=False)


def main(argv):
    os.makedirs(IMAGES, exist_ok=True)
    for name in argv or FAMILIES:
        print(f"drawing {name} ...")
        FAMILIES[name]()
    quantise()
    write_manifest.main()


if __name__ == "__main__":
    main(sys.argv[1:])
