"""Ring backgrounds, round and count numerals, stars, shards, bars, pills and control art."""
import math
import random

from PIL import Image, ImageDraw, ImageFilter

from common import (BLUE, CYAN, FONT_TITLE, GOLD, GREEN, GREY, INK, ORANGE, PANEL, PURPLE, RED,
                    RIM, SILVER, WHITE, BRONZE, darker, font, glyph, greyscale, lighter, mix,
                    radial_glow, save_jpg, save_png, shadow_of, vertical_gradient)

BW, BH = 750, 1334


# ---- ring backgrounds -------------------------------------------------------------------------

def ring(canvas_colour, corner_colour, seed):
    rnd = random.Random(seed)
    img = vertical_gradient((BW, BH), (8, 8, 14), (24, 18, 22)).convert("RGBA")
    d = ImageDraw.Draw(img)
    # crowd: rows of dark silhouettes, nearer rows larger and a little lit
    for row in range(14):
        y = 40 + row * 34
        scale = 0.7 + row * 0.06
        shade = 16 + row * 3
        x = rnd.randint(-30, 0)
        while x < BW + 30:
            r = int(rnd.randint(10, 13) * scale)
            shirt = mix((shade, shade, shade + 6), rnd.choice([RED, BLUE, (200, 200, 200), GOLD, (60, 60, 60)]), 0.12)
            skin = (shade + 18 + rnd.randint(0, 14), shade + 10 + rnd.randint(0, 10), shade + 6 + rnd.randint(0, 8))
            d.ellipse([x - r * 2, y + r, x + r * 2, y + r * 5], fill=shirt + (255,))
            d.ellipse([x - r, y - r, x + r, y + int(r * 1.3)], fill=skin + (255,))
            if rnd.random() < 0.1:   # an arm up
                d.line([(x + r, y + 2 * r), (x + 2 * r, y - 2 * r)], fill=skin + (255,), width=max(3, r // 2))
            x += int(r * 3.2) + rnd.randint(0, 8)
    for _ in range(40):              # camera flashes in the stands
        fx, fy, fr = rnd.randint(0, BW - 40), rnd.randint(40, 480), rnd.randint(4, 9)
        img.alpha_composite(radial_glow((40, 40), (20, 20), fr, (255, 255, 240), 0.9), dest=(fx, fy))
    # spotlights
    for cx in (120, BW // 2, BW - 120):
        beam = Image.new("L", (BW, BH), 0)
        ImageDraw.Draw(beam).polygon([(cx - 30, 0), (cx + 30, 0), (BW // 2 + (cx - BW // 2) // 3 + 260, 900),
                                      (BW // 2 + (cx - BW // 2) // 3 - 260, 900)], fill=46)
        beam = beam.filter(ImageFilter.GaussianBlur(30))
        light = Image.new("RGBA", (BW, BH), (255, 244, 220, 0))
        light.putalpha(beam)
        img.alpha_composite(light)
    # the ring in perspective: apron, canvas, ropes, corner posts
    top_y, bot_y = 520, 1334
    apron = [(40, top_y - 20), (BW - 40, top_y - 20), (BW + 160, bot_y), (-160, bot_y)]
    d.polygon(apron, fill=darker(canvas_colour, 0.6) + (255,))
    canvas = [(70, top_y), (BW - 70, top_y), (BW + 110, bot_y - 60), (-110, bot_y - 60)]
    mask = Image.new("L", (BW, BH), 0)
    ImageDraw.Draw(mask).polygon(canvas, fill=255)
    floor = vertical_gradient((BW, BH), darker(canvas_colour, 0.35), lighter(canvas_colour, 0.1)).convert("RGBA")
    floor.putalpha(mask)
    img.alpha_composite(floor)
    img.alpha_composite(radial_glow((BW, BH), (BW // 2, 900), 330, (255, 255, 255), 0.28))
    # centre logo ring on the canvas
    d.ellipse([BW // 2 - 190, 820, BW // 2 + 190, 990], outline=lighter(canvas_colour, 0.35) + (160,), width=10)
    for k, yy in enumerate((top_y - 90, top_y - 55, top_y - 20)):
        col = (RED, WHITE, BLUE)[k] if seed == 1 else (WHITE, RED, WHITE)[k]
        d.line([(40, yy), (BW - 40, yy)], fill=darker(col, 0.2) + (255,), width=9)
        d.line([(40, yy - 2), (BW - 40, yy - 2)], fill=col + (255,), width=4)
    back_ys, front_ys = (top_y - 90, top_y - 55, top_y - 20), (bot_y - 420, bot_y - 290, bot_y - 160)
    for k in range(3):               # side ropes from the far posts towards the viewer
        col = (RED, WHITE, BLUE)[k] if seed == 1 else (WHITE, RED, WHITE)[k]
        for x0, x1 in ((40, -300), (BW - 40, BW + 300)):
            d.line([(x0, back_ys[k]), (x1, front_ys[k] + 40)], fill=darker(col, 0.25) + (255,), width=8)
    for k, yy in enumerate(front_ys):
        col = (RED, WHITE, BLUE)[k] if seed == 1 else (WHITE, RED, WHITE)[k]
        d.line([(-40, yy), (BW + 40, yy)], fill=darker(col, 0.2) + (255,), width=16)
        d.line([(-40, yy - 4), (BW + 40, yy - 4)], fill=col + (255,), width=7)
    for x in (40, BW - 40):
        d.rounded_rectangle([x - 12, top_y - 110, x + 12, top_y + 10], radius=6, fill=corner_colour + (255,))
    # vignette
    vig = Image.new("L", (BW, BH), 0)
    ImageDraw.Draw(vig).ellipse([-250, -200, BW + 250, BH + 200], fill=255)
    vig = vig.filter(ImageFilter.GaussianBlur(120))
    dark = Image.new("RGBA", (BW, BH), (0, 0, 0, 255))
    dark.putalpha(vig.point(lambda v: 255 - v))
    img.alpha_composite(dark)
    return img.convert("RGB")


FLOOR_Y = 1130   # where the gym's wall meets its wooden floor, near the bottom of the screen


def gym():
    """The gym: a brick wall over the whole height with two hanging bags, a warm light in the
    middle, and a strip of wooden floor at the foot, so the picture fills any screen."""
    img = vertical_gradient((BW, BH), (30, 26, 30), (16, 14, 18)).convert("RGBA")
    d = ImageDraw.Draw(img)
    for y in range(0, FLOOR_Y, 60):   # brick wall, rows a little darker towards the floor
        shade = mix((50, 34, 32), (34, 24, 24), y / FLOOR_Y)
        off = 75 if (y // 60) % 2 else 0
        for x in range(-150, BW + 150, 150):
            d.rectangle([x - off, y, x - off + 146, min(y + 56, FLOOR_Y - 4)], fill=shade + (255,))
    for cx in (180, 560):          # hanging bags
        d.line([(cx, 0), (cx, 300)], fill=(90, 90, 96, 255), width=6)
        d.rounded_rectangle([cx - 60, 300, cx + 60, 680], radius=50, fill=(150, 28, 30, 255))
        d.rounded_rectangle([cx - 60, 300, cx + 60, 680], radius=50, outline=(20, 10, 12, 255), width=6)
    d.rectangle([0, FLOOR_Y - 8, BW, FLOOR_Y + 4], fill=(20, 16, 16, 255))          # skirting
    for k, y in enumerate(range(FLOOR_Y + 4, BH, 34)):                            # floor boards
        plank = mix((96, 64, 40), (70, 46, 30), k % 2 * 0.5)
        d.rectangle([0, y, BW, y + 32], fill=plank + (255,))
        for x in range(-200 + (k * 130) % 260, BW, 260):
            d.line([(x, y), (x, y + 32)], fill=(52, 34, 22, 255), width=3)
    img.alpha_composite(radial_glow((BW, BH), (BW // 2, 360), 300, (255, 210, 150), 0.35))
    img.alpha_composite(radial_glow((BW, BH), (BW // 2, 980), 360, (255, 200, 140), 0.12))
    return img.convert("RGB")


def menu():
    img = vertical_gradient((BW, BH), (40, 8, 12), (6, 6, 10)).convert("RGBA")
    img.alpha_composite(radial_glow((BW, BH), (BW // 2, 520), 380, RED, 0.55))
    rays = Image.new("RGBA", (BW, BH), (0, 0, 0, 0))
    d = ImageDraw.Draw(rays)
    for k in range(24):            # sun rays, drawn apart so their alpha blends
        a = k * math.pi / 12
        d.polygon([(BW // 2, 520), (BW // 2 + 1400 * math.cos(a - 0.06), 520 + 1400 * math.sin(a - 0.06)),
                   (BW // 2 + 1400 * math.cos(a + 0.06), 520 + 1400 * math.sin(a + 0.06))], fill=(255, 255, 255, 18))
    img.alpha_composite(rays)
    g = glyph("boxing-glove", 420, (255, 255, 255))
    g = g.rotate(-15, resample=Image.BICUBIC, expand=True)
    tint = Image.new("RGBA", g.size, (200, 30, 36, 255))
    tint.putalpha(g.getchannel("A").point(lambda v: v * 60 // 255))
    img.alpha_composite(tint, dest=(BW // 2 - g.width // 2, 520 - g.height // 2))
    return img.convert("RGB")


def backgrounds():
    for n, (canvas_colour, post) in {1: ((28, 86, 168), RED), 2: ((150, 26, 34), BLUE)}.items():
        img = ring(canvas_colour, post, n)
        save_jpg(img, f"BackgroundRing{n}.jpg")
        save_jpg(img.filter(ImageFilter.GaussianBlur(14)), f"BackgroundRing{n}Blur.jpg", quality=75)
    save_jpg(gym(), "BackgroundGym.jpg")
    save_jpg(menu(), "BackgroundMenu.jpg")


# ---- numerals ---------------------------------------------------------------------------------

def banner_text(text, size, w, h, fill_top, fill_bottom, stroke, stroke_w):
    fnt = font(FONT_TITLE, size)
    mask = Image.new("L", (w, h), 0)
    ImageDraw.Draw(mask).text((w // 2, h // 2), text, font=fnt, fill=255, anchor="mm")
    edge = Image.new("L", (w, h), 0)
    ImageDraw.Draw(edge).text((w // 2, h // 2), text, font=fnt, fill=255, anchor="mm",
                              stroke_width=stroke_w, stroke_fill=255)
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    st = Image.new("RGBA", (w, h), stroke + (255,))
    st.putalpha(edge)
    img.alpha_composite(shadow_of(st, (0, 8), 8, 200))
    img.alpha_composite(st)
    face = vertical_gradient((w, h), fill_top, fill_bottom).convert("RGBA")
    face.putalpha(mask)
    img.alpha_composite(face)
    return img


def numerals():
    for n in range(1, 13):
        img = banner_text(f"ROUND {n}", 200, 640, 300, (255, 240, 170), GOLD, (150, 20, 24), 12)
        save_png(img, f"Round{n}.png")
    for n in range(1, 11):
        img = banner_text(str(n), 300, 320, 320, WHITE, (255, 190, 190), (190, 20, 24), 14)
        save_png(img, f"Countdown{n}.png")


# ---- small emblem art -------------------------------------------------------------------------

def star_points(cx, cy, r_out, r_in, n=5, rot=-math.pi / 2):
    pts = []
    for k in range(n * 2):
        r = r_out if k % 2 == 0 else r_in
        a = rot + k * math.pi / n
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def emblem(draw_fn, size=128, ss=4):
    s = size * ss
    img = Image.new("RGBA", (s, s), (0, 0, 0, 0))
    draw_fn(img, s)
    shaped = Image.new("RGBA", (s, s), (0, 0, 0, 0))
    shaped.alpha_composite(shadow_of(img, (0, 3 * ss), 3 * ss, 170))
    shaped.alpha_composite(img)
    return shaped.resize((size, size), Image.LANCZOS)


STAR_TIERS = [GREY, BRONZE, SILVER, GOLD, (255, 150, 20), (255, 70, 60), (90, 200, 255)]


def stars():
    for tier, colour in enumerate(STAR_TIERS):
        def draw(img, s, colour=colour, tier=tier):
            d = ImageDraw.Draw(img)
            pts = star_points(s / 2, s * 0.47, s * 0.46, s * 0.2)
            d.polygon(pts, fill=darker(colour, 0.5))
            inner = star_points(s / 2, s * 0.47, s * 0.38, s * 0.165)
            d.polygon(inner, fill=colour)
            d.polygon(star_points(s / 2, s * 0.43, s * 0.2, s * 0.09), fill=lighter(colour, 0.45))
            for k in range(tier):   # pips along the bottom tell the tiers apart without colour
                x = s / 2 + (k - (tier - 1) / 2) * s * 0.12
                d.ellipse([x - s * 0.04, s * 0.88, x + s * 0.04, s * 0.96], fill=WHITE, outline=darker(colour, 0.5), width=s // 64)
        save_png(emblem(draw), f"StarNew{tier}.png")


SHARD_COLOURS = {"ShardFit": GREEN, "ShardDef": BLUE, "ShardOff": RED}


def shards():
    for name, colour in SHARD_COLOURS.items():
        def draw(img, s, colour=colour):
            d = ImageDraw.Draw(img)
            top, mid_l, mid_r, bot = (s * 0.5, s * 0.06), (s * 0.2, s * 0.4), (s * 0.8, s * 0.4), (s * 0.5, s * 0.96)
            d.polygon([top, mid_r, bot, mid_l], fill=darker(colour, 0.55))
            inset = lambda p: (s / 2 + (p[0] - s / 2) * 0.86, s * 0.5 + (p[1] - s * 0.5) * 0.9)
            t, l, r, b = map(inset, (top, mid_l, mid_r, bot))
            d.polygon([t, r, b], fill=colour)
            d.polygon([t, l, b], fill=lighter(colour, 0.35))
            d.polygon([t, (s * 0.42, s * 0.38), l], fill=lighter(colour, 0.7))
        save_png(emblem(draw), name + ".png")


def batteries():
    for n in range(6):
        w, h, ss = 160, 64, 4
        img = Image.new("RGBA", (w * ss, h * ss), (0, 0, 0, 0))
        d = ImageDraw.Draw(img)
        d.rounded_rectangle([2 * ss, 6 * ss, (w - 14) * ss, (h - 6) * ss], radius=8 * ss, fill=PANEL + (255,), outline=RIM + (255,), width=3 * ss)
        d.rounded_rectangle([(w - 14) * ss, 22 * ss, (w - 4) * ss, (h - 22) * ss], radius=3 * ss, fill=RIM + (255,))
        seg_w = (w - 30) / 5
        for k in range(5):
            x0 = (9 + k * seg_w) * ss
            fill = RED if n <= 1 else GOLD if n <= 3 else GREEN
            colour = lighter(fill, 0.1) if k < n else (48, 50, 60)
            d.rounded_rectangle([x0, 13 * ss, x0 + (seg_w - 4) * ss, (h - 13) * ss], radius=3 * ss, fill=colour + (255,))
        save_png(img.resize((w, h), Image.LANCZOS), f"Battery{n}.png")


PILLS = {"Red": RED, "Green": GREEN, "Yellow": (250, 220, 40), "Blue": BLUE, "Orange": ORANGE, "Purple": PURPLE}


def pills():
    for word, colour in PILLS.items():
        def draw(img, s, colour=colour):
            cap = Image.new("RGBA", (s, s), (0, 0, 0, 0))
            d = ImageDraw.Draw(cap)
            x0, x1, y0, y1 = s * 0.12, s * 0.88, s * 0.33, s * 0.67
            d.rounded_rectangle([x0, y0, x1, y1], radius=int(s * 0.17), fill=(20, 18, 22))
            pad = s * 0.025
            d.rounded_rectangle([x0 + pad, y0 + pad, x1 - pad, y1 - pad], radius=int(s * 0.15), fill=(238, 238, 240))
            half = Image.new("L", (s, s), 0)
            ImageDraw.Draw(half).rectangle([0, 0, s / 2, s], fill=255)
            col = Image.new("RGBA", (s, s), (0, 0, 0, 0))
            ImageDraw.Draw(col).rounded_rectangle([x0 + pad, y0 + pad, x1 - pad, y1 - pad], radius=int(s * 0.15), fill=colour)
            cap.paste(col, (0, 0), Image.composite(col.getchannel("A"), Image.new("L", (s, s), 0), half))
            d.line([(s / 2, y0 + pad), (s / 2, y1 - pad)], fill=(20, 18, 22), width=max(2, s // 80))
            d.rounded_rectangle([x0 + s * 0.08, y0 + s * 0.06, s * 0.45, y0 + s * 0.11], radius=int(s * 0.02), fill=lighter(colour, 0.6))
            img.alpha_composite(cap.rotate(35, resample=Image.BICUBIC))
        save_png(emblem(draw), f"Pill{word}.png")


def tick_and_cross():
    def tick(img, s):
        d = ImageDraw.Draw(img)
        d.ellipse([s * 0.05, s * 0.05, s * 0.95, s * 0.95], fill=darker(GREEN, 0.2))
        d.line([(s * 0.27, s * 0.52), (s * 0.44, s * 0.69), (s * 0.75, s * 0.34)], fill=WHITE, width=int(s * 0.11), joint="curve")

    def cross(img, s):
        d = ImageDraw.Draw(img)
        d.ellipse([s * 0.05, s * 0.05, s * 0.95, s * 0.95], fill=darker(RED, 0.1))
        w = int(s * 0.11)
        d.line([(s * 0.32, s * 0.32), (s * 0.68, s * 0.68)], fill=WHITE, width=w)
        d.line([(s * 0.68, s * 0.32), (s * 0.32, s * 0.68)], fill=WHITE, width=w)
    save_png(emblem(tick, 96), "TickGreen.png")
    save_png(emblem(cross, 96), "CrossRed.png")


# ---- controls and effects ---------------------------------------------------------------------

def controls():
    w, h = 256, 96   # the pressed-state overlay: a glossy top highlight, stretched over buttons
    ov = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    g = vertical_gradient((w, h), (255, 255, 255), (120, 120, 120)).convert("RGBA")
    g.putalpha(vertical_gradient((w, h), (255, 255, 255), (40, 40, 40)).convert("L"))
    ov.alpha_composite(g)
    save_png(ov, "ButtonOverlay.png")

    bar_w, bar_h = 512, 32
    save_png(vertical_gradient((bar_w, bar_h), lighter(ORANGE, 0.3), darker(RED, 0.2)).convert("RGBA"), "ProgressBar.png")
    energy = Image.new("RGB", (bar_w, bar_h))
    for x in range(bar_w):
        t = x / (bar_w - 1)
        c = mix(RED, GOLD, t * 2) if t < 0.5 else mix(GOLD, GREEN, (t - 0.5) * 2)
        for y in range(bar_h):
            energy.putpixel((x, y), lighter(c, 0.25) if y < bar_h // 3 else c)
    save_png(energy.convert("RGBA"), "ColourProgressBarEnergy.png")

    sl = Image.new("RGBA", (60, 128), (0, 0, 0, 0))
    for x in range(60):
        a = int(200 * math.sin(math.pi * x / 59))
        ImageDraw.Draw(sl).line([(x, 0), (x, 127)], fill=(255, 255, 255, a))
    save_png(sl, "DateSlider.png")

    def chevron(img, s):
        ImageDraw.Draw(img).line([(s * 0.36, s * 0.2), (s * 0.66, s * 0.5), (s * 0.36, s * 0.8)], fill=WHITE, width=int(s * 0.13), joint="curve")
    save_png(emblem(chevron, 64), "IconRightChevronWhite.png")

    fl = Image.new("RGBA", (256, 256), (0, 0, 0, 0))   # a camera flash: hot core and a four-point glint
    fl.alpha_composite(radial_glow((256, 256), (128, 128), 70, (255, 255, 240), 1.0))
    d = ImageDraw.Draw(fl)
    d.polygon([(128, 6), (138, 118), (250, 128), (138, 138), (128, 250), (118, 138), (6, 128), (118, 118)], fill=(255, 255, 255, 230))
    save_png(fl.filter(ImageFilter.GaussianBlur(1.5)), "Flash.png")


def sliders():
    """The level slider: a dark track, its blue filled part (rounded ends 4 px wide, stretched in
    between) and a round cap for the thumb."""
    def track(fill, name):
        ss = 4
        img = Image.new("RGBA", (32 * ss, 8 * ss), (0, 0, 0, 0))
        ImageDraw.Draw(img).rounded_rectangle([0, 0, 32 * ss - 1, 8 * ss - 1], radius=4 * ss, fill=fill,
                                              outline=darker(fill[:3], 0.4) + (255,), width=ss)
        save_png(img.resize((32, 8), Image.LANCZOS), name)
    track(RIM + (255,), "slider-track.png")
    track(BLUE + (255,), "slider-track-fill-blue.png")

    def cap(img, s):
        d = ImageDraw.Draw(img)
        d.ellipse([s * 0.08, s * 0.08, s * 0.92, s * 0.92], fill=WHITE, outline=darker(BLUE, 0.2), width=int(s * 0.08))
        d.ellipse([s * 0.34, s * 0.34, s * 0.66, s * 0.66], fill=BLUE)
    save_png(emblem(cap, 28), "slider-cap.png")


def particles():
    shapes = {
        "triangle": lambda d, s: d.polygon([(s / 2, s * 0.1), (s * 0.9, s * 0.85), (s * 0.1, s * 0.85)], fill=WHITE),
        "star": lambda d, s: d.polygon(star_points(s / 2, s / 2 + s * 0.04, s * 0.46, s * 0.2), fill=WHITE),
        "diamond": lambda d, s: d.polygon([(s / 2, s * 0.05), (s * 0.85, s / 2), (s / 2, s * 0.95), (s * 0.15, s / 2)], fill=WHITE),
        "confetti": lambda d, s: d.rectangle([s * 0.3, s * 0.12, s * 0.7, s * 0.88], fill=WHITE),
    }
    # White so that the emitter's colours tint them.
    for key, draw in shapes.items():
        s = 64
        img = Image.new("RGBA", (s * 4, s * 4), (0, 0, 0, 0))
        draw(ImageDraw.Draw(img), s * 4)
        img = img.resize((s, s), Image.LANCZOS)
        save_png(img, f"confetti_{key}.png")
        if key != "confetti":
            coloured = {"triangle": GOLD, "star": WHITE, "diamond": CYAN}[key]
            tint = Image.new("RGBA", (s, s), coloured + (255,))
            tint.putalpha(img.getchannel("A"))
            save_png(tint, f"Particle_{key.capitalize()}.png")


def prize_wheel():
    s = 600
    # two blink frames of rim lights, and the all-lit spin frame
    for name, lit in (("PrizeWheelOverlay0", lambda k: k % 2 == 0), ("PrizeWheelOverlay1", lambda k: k % 2 == 1),
                      ("PrizeWheelOverlayAll", lambda k: True)):
        img = Image.new("RGBA", (s, s), (0, 0, 0, 0))
        for k in range(24):
            a = k * math.pi / 12
            x, y = s / 2 + 282 * math.cos(a), s / 2 + 282 * math.sin(a)
            if lit(k):
                img.alpha_composite(radial_glow((s, s), (int(x), int(y)), 16, (255, 230, 120), 1.0))
                ImageDraw.Draw(img).ellipse([x - 8, y - 8, x + 8, y + 8], fill=(255, 250, 220, 255))
        save_png(img, name + ".png")
    img = Image.new("RGBA", (s, s), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.ellipse([4, 4, s - 4, s - 4], fill=(40, 16, 18, 255), outline=GOLD + (255,), width=14)
    for k in range(8):
        colour = (RED, (30, 30, 40))[k % 2]
        d.pieslice([30, 30, s - 30, s - 30], -90 - 22.5 + k * 45, -90 + 22.5 + k * 45, fill=colour + (255,), outline=(12, 12, 16, 255), width=4)
    d.ellipse([s / 2 - 50, s / 2 - 50, s / 2 + 50, s / 2 + 50], fill=GOLD + (255,), outline=(90, 60, 10, 255), width=6)
    save_png(img, "PrizeWheelBackground.png")

    def pointer(img, sz):
        ImageDraw.Draw(img).polygon([(sz * 0.2, sz * 0.1), (sz * 0.8, sz * 0.1), (sz * 0.5, sz * 0.92)], fill=GOLD, outline=(90, 60, 10), width=sz // 24)
    save_png(emblem(pointer, 96), "PrizeWheelPointer.png")


def layout_art():
    logo = banner_text("VELMORA", 230, 700, 300, (255, 240, 170), GOLD, (150, 20, 24), 14)
    sub = banner_text("BOXING CAREER", 90, 700, 130, WHITE, (220, 220, 220), (20, 20, 24), 8)
    full = Image.new("RGBA", (700, 400), (0, 0, 0, 0))
    full.alpha_composite(logo, dest=(0, 0))
    full.alpha_composite(sub, dest=(0, 250))
    save_png(full, "Logo.png")
    save_png(banner_text("VS", 240, 300, 300, (255, 240, 170), GOLD, (150, 20, 24), 14), "VsBadge.png")

    def champ(img, s):
        d = ImageDraw.Draw(img)
        d.polygon(star_points(s / 2, s / 2, s * 0.48, s * 0.36, n=12), fill=darker(GOLD, 0.4))
        d.ellipse([s * 0.18, s * 0.18, s * 0.82, s * 0.82], fill=GOLD, outline=(120, 80, 10), width=s // 40)
        g = glyph("trophy-cup", int(s * 0.45), (120, 30, 20))
        img.alpha_composite(g, dest=(int(s * 0.275), int(s * 0.275)))
    save_png(emblem(champ, 256), "ChampBadge.png")

    rays = Image.new("RGBA", (512, 512), (0, 0, 0, 0))
    d = ImageDraw.Draw(rays)
    for k in range(16):
        a = k * math.pi / 8
        d.polygon([(256, 256), (256 + 400 * math.cos(a - 0.1), 256 + 400 * math.sin(a - 0.1)),
                   (256 + 400 * math.cos(a + 0.1), 256 + 400 * math.sin(a + 0.1))], fill=(255, 220, 120, 120))
    mask = Image.new("L", (512, 512), 0)
    ImageDraw.Draw(mask).ellipse([0, 0, 511, 511], fill=255)
    mask = mask.filter(ImageFilter.GaussianBlur(40))
    rays.putalpha(Image.composite(rays.getchannel("A"), Image.new("L", (512, 512), 0), mask))
    save_png(rays, "SunRay.png")


def title_glove(colour, angle):
    """A big glove for the title screen's fly-in, on a half-screen canvas."""
    a = glyph("boxing-glove", 560, (255, 255, 255)).getchannel("A").rotate(angle, resample=Image.BICUBIC, expand=True)
    body = vertical_gradient(a.size, lighter(colour, 0.35), darker(colour, 0.4)).convert("RGBA")
    body.putalpha(a)
    seams = Image.new("RGBA", a.size, (16, 14, 18, 255))
    seams.putalpha(a.filter(ImageFilter.MaxFilter(11)))
    seams.alpha_composite(body)
    img = Image.new("RGBA", (750, 667), (0, 0, 0, 0))
    at = ((750 - seams.width) // 2, (667 - seams.height) // 2)
    img.alpha_composite(shadow_of(seams, (0, 12), 12, 170), dest=at)
    img.alpha_composite(seams, dest=at)
    return img


def generate():
    save_png(title_glove((30, 110, 230), -20), "TitleGloveBlue.png")
    save_png(title_glove((220, 30, 36), 160), "TitleGloveRed.png")
    backgrounds()
    numerals()
    stars()
    shards()
    batteries()
    pills()
    tick_and_cross()
    controls()
    sliders()
    particles()
    prize_wheel()
    layout_art()
