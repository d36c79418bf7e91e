"""Face-avatar layers and staff portraits.

Every layer is drawn on the same square canvas around one head geometry, so any
face, eyes, eyebrows, hair and facial hair stack into one face. Gloves sit in the
top corners of their canvas because the avatar view pushes them down by half and
six tenths of its height, which brings them up under the chin.
"""
import random

from PIL import Image, ImageChops, ImageDraw, ImageFilter

import assetnames as names
from common import darker, glyph, lighter, mix, save_png, shadow_of, vertical_gradient

S = 512          # drawing size; layers are saved at half
OUT = 256
LINE = (22, 18, 20)
OUTLINE = 7

# Head geometry in drawing coordinates.
HX, HY, HW, HH = 256, 262, 236, 300
HEAD = (HX - HW // 2, HY - HH // 2, HX + HW // 2, HY + HH // 2)
EYE_Y, EYE_DX = 262, 52
BROW_Y = 222

SKINS = [(247, 214, 186), (230, 180, 140), (205, 145, 100), (168, 110, 70), (122, 78, 48), (86, 56, 36)]
HAIR = {"Black": (34, 30, 32), "Brown": (92, 58, 32), "LightBrown": (164, 114, 62),
        "Red": (184, 74, 34), "Blonde": (232, 200, 118)}
IRIS = [(92, 56, 30), (50, 30, 20), (40, 120, 200), (60, 140, 80), (140, 110, 50), (110, 125, 140)]
GLOVES = [(214, 38, 38), (30, 90, 210), (36, 36, 40), (236, 236, 236), (232, 178, 24),
          (34, 160, 70), (130, 50, 170), (250, 110, 20), (236, 90, 160), (150, 160, 172)]


def canvas():
    return Image.new("RGBA", (S, S), (0, 0, 0, 0))


def finish(img):
    return img.resize((OUT, OUT), Image.LANCZOS)


def fill_mask(mask, colour, outline=True, shade=True):
    """Paints a mask in a colour with a soft top light and a dark outline."""
    layer = Image.new("RGBA", (S, S), colour + (255,))
    if shade:
        grad = vertical_gradient((S, S), lighter(colour, 0.18), darker(colour, 0.25)).convert("RGBA")
        layer = grad
    out = Image.new("RGBA", (S, S), (0, 0, 0, 0))
    if outline:
        edge = mask.filter(ImageFilter.MaxFilter(OUTLINE if OUTLINE % 2 else OUTLINE + 1))
        ink = Image.new("RGBA", (S, S), LINE + (255,))
        ink.putalpha(edge)
        out.alpha_composite(ink)
    layer.putalpha(mask)
    out.alpha_composite(layer)
    return out


def new_mask():
    m = Image.new("L", (S, S), 0)
    return m, ImageDraw.Draw(m)


# ---- face -------------------------------------------------------------------------------------

def face(skin):
    m, d = new_mask()
    d.rounded_rectangle([HX - 58, HY + 90, HX + 58, S + 20], radius=20, fill=255)     # neck
    d.ellipse([HEAD[0] - 22, HY - 30, HEAD[0] + 26, HY + 44], fill=255)                # ears
    d.ellipse([HEAD[2] - 26, HY - 30, HEAD[2] + 22, HY + 44], fill=255)
    d.ellipse(HEAD, fill=255)
    d.polygon([(HEAD[0] + 6, HY + 20), (HX - 40, HEAD[3] + 6), (HX + 40, HEAD[3] + 6), (HEAD[2] - 6, HY + 20)], fill=255)
    img = fill_mask(m, skin)
    dd = ImageDraw.Draw(img)
    shade = darker(skin, 0.28)
    dd.ellipse([HEAD[0] - 12, HY - 16, HEAD[0] + 10, HY + 30], fill=shade)            # inner ears
    dd.ellipse([HEAD[2] - 10, HY - 16, HEAD[2] + 12, HY + 30], fill=shade)
    dd.rectangle([HX - 52, HEAD[3] - 4, HX + 52, HEAD[3] + 22], fill=darker(skin, 0.2))  # chin shadow
    # nose and mouth
    dd.line([(HX - 4, HY + 6), (HX - 14, HY + 56), (HX + 8, HY + 60)], fill=darker(skin, 0.45), width=6, joint="curve")
    dd.arc([HX - 36, HY + 68, HX + 36, HY + 104], 20, 160, fill=darker(skin, 0.55), width=7)
    cheek = radial(mix(skin, (230, 90, 90), 0.35), 40)
    img.alpha_composite(cheek, dest=(HX - 110, HY + 30))
    img.alpha_composite(cheek, dest=(HX + 30, HY + 30))
    return img


def radial(colour, r, strength=90):
    m = Image.new("L", (r * 2, r * 2), 0)
    ImageDraw.Draw(m).ellipse([r // 3, r // 3, r * 2 - r // 3, r * 2 - r // 3], fill=strength)
    m = m.filter(ImageFilter.GaussianBlur(r / 3))
    layer = Image.new("RGBA", (r * 2, r * 2), colour + (0,))
    layer.putalpha(m)
    return layer


# ---- eyes -------------------------------------------------------------------------------------

EYE_SHAPES = [(26, 18), (28, 14), (24, 20), (30, 16), (26, 12), (22, 18)]


def eyes(i):
    img = canvas()
    d = ImageDraw.Draw(img)
    w, h = EYE_SHAPES[i]
    for side in (-1, 1):
        cx = HX + side * EYE_DX
        d.ellipse([cx - w, EYE_Y - h, cx + w, EYE_Y + h], fill=(250, 250, 250), outline=LINE, width=5)
        r = min(h, 14)
        d.ellipse([cx - r, EYE_Y - r, cx + r, EYE_Y + r], fill=IRIS[i])
        d.ellipse([cx - r // 2, EYE_Y - r // 2, cx + r // 2, EYE_Y + r // 2], fill=(12, 10, 12))
        d.ellipse([cx + 2, EYE_Y - r + 3, cx + 8, EYE_Y - r + 9], fill=(255, 255, 255))
        d.line([(cx - w - 2, EYE_Y - h + 2), (cx + w + 2, EYE_Y - h + 2)], fill=LINE, width=5)
    return finish(img)


# ---- eyebrows ---------------------------------------------------------------------------------

def eyebrow(style, colour):
    img = canvas()
    d = ImageDraw.Draw(img)
    for side in (-1, 1):
        cx = HX + side * EYE_DX
        if style == 0:   # straight and heavy
            pts = [(cx - side * 34, BROW_Y + 4), (cx + side * 34, BROW_Y - 4)]
            d.line(pts, fill=LINE, width=20)
            d.line(pts, fill=colour, width=13)
        else:            # arched and lighter
            d.arc([cx - 36, BROW_Y - 6, cx + 36, BROW_Y + 30], 200, 340, fill=LINE, width=14)
            d.arc([cx - 35, BROW_Y - 4, cx + 35, BROW_Y + 28], 202, 338, fill=colour, width=8)
    return finish(img)


# ---- hair -------------------------------------------------------------------------------------

def hair_mask(style):
    m, d = new_mask()
    top = HEAD[1]
    if style == 1:      # short crop
        d.ellipse([HEAD[0] - 6, top - 10, HEAD[2] + 6, HY + 10], fill=255)
    elif style == 2:    # flat top
        d.rounded_rectangle([HEAD[0] + 2, top - 56, HEAD[2] - 2, top + 90], radius=26, fill=255)
        d.ellipse([HEAD[0] - 4, top, HEAD[2] + 4, HY], fill=255)
    elif style == 3:    # side part, swept fringe
        d.ellipse([HEAD[0] - 14, top - 26, HEAD[2] + 14, HY + 40], fill=255)
    elif style == 4:    # mohawk
        d.rounded_rectangle([HX - 30, top - 70, HX + 30, top + 90], radius=24, fill=255)
    elif style == 5:    # afro
        d.ellipse([HEAD[0] - 56, top - 90, HEAD[2] + 56, HY + 30], fill=255)
    elif style == 6:    # curly top with a short fringe
        for k in range(9):
            x = HEAD[0] + 8 + k * (HW - 16) / 8
            d.ellipse([x - 34, top - 30 + (k % 2) * 10, x + 34, top + 50 + (k % 2) * 10], fill=255)
        d.ellipse([HEAD[0] - 4, top, HEAD[2] + 4, HY - 10], fill=255)
    elif style == 7:    # shaved: the head's outline as a thin shadow
        d.ellipse([HEAD[0] - 2, top - 4, HEAD[2] + 2, top + 190], fill=255)
        d.rectangle([0, top + 72, S, S], fill=0)
        return m
    elif style == 8:    # long, to the jaw
        d.ellipse([HEAD[0] - 26, top - 30, HEAD[2] + 26, HEAD[3] + 10], fill=255)
    if style != 4:
        carve_face(d, 70 if style != 3 else 96)
    return m


def carve_face(d, brow_drop):
    """Clears the face below the hairline so side hair frames the face."""
    d.ellipse([HEAD[0] + 22, HEAD[1] + brow_drop, HEAD[2] - 22, HEAD[3] + 80], fill=0)
    d.rectangle([HEAD[0] + 40, HEAD[1] + brow_drop + 40, HEAD[2] - 40, S], fill=0)


def hair(style, colour):
    if style == 0:      # bald: nothing over the scalp
        return finish(canvas())
    m = hair_mask(style)
    if style == 7:
        layer = Image.new("RGBA", (S, S), colour + (0,))
        layer.putalpha(m.point(lambda v: v * 110 // 255))
        img = canvas()
        img.alpha_composite(layer)
        d = ImageDraw.Draw(img)
        rnd = random.Random(7)
        for _ in range(500):
            x, y = rnd.randint(HEAD[0], HEAD[2]), rnd.randint(HEAD[1], HEAD[1] + 70)
            if m.getpixel((x, y)):
                d.point((x, y), fill=darker(colour, 0.3) + (200,))
        return finish(img)
    img = fill_mask(m, colour)
    d = ImageDraw.Draw(img)
    rnd = random.Random(style * 31)
    strand = darker(colour, 0.35) + (170,)
    bbox = m.getbbox()
    for _ in range(26):
        x = rnd.randint(bbox[0] + 20, bbox[2] - 20)
        y = rnd.randint(bbox[1] + 14, max(bbox[1] + 15, min(bbox[3], bbox[1] + 80)))
        if m.getpixel((x, y)):
            d.arc([x - 18, y - 8, x + 18, y + 16], 200, 320, fill=strand, width=4)
    shine = lighter(colour, 0.4) + (120,)
    d.arc([bbox[0] + 40, bbox[1] + 10, bbox[2] - 40, bbox[1] + 80], 200, 250, fill=shine, width=8)
    return finish(img)


# ---- facial hair ------------------------------------------------------------------------------

def facial_hair_mask(style):
    m, d = new_mask()
    mouth_y = HY + 84
    if style in (2, 6, 7):          # moustache
        d.ellipse([HX - 50, mouth_y - 30, HX + 50, mouth_y + 2], fill=255)
        d.rectangle([HX - 60, mouth_y - 2, HX + 60, S], fill=0)
        if style == 6:              # handlebar tips
            d.ellipse([HX - 70, mouth_y - 22, HX - 36, mouth_y + 20], fill=255)
            d.ellipse([HX + 36, mouth_y - 22, HX + 70, mouth_y + 20], fill=255)
    if style in (3, 7):             # goatee
        d.rounded_rectangle([HX - 30, mouth_y + 22, HX + 30, HEAD[3] + 24], radius=22, fill=255)
    if style == 4:                  # full beard
        d.ellipse([HEAD[0] + 4, HY - 30, HEAD[2] - 4, HEAD[3] + 40], fill=255)
        d.ellipse([HEAD[0] + 30, HEAD[1] - 60, HEAD[2] - 30, HY + 70], fill=0)
        d.ellipse([HX - 40, mouth_y - 12, HX + 40, mouth_y + 14], fill=0)
        d.ellipse([HX - 50, mouth_y - 30, HX + 50, mouth_y + 2], fill=255)
    if style == 5:                  # chin strap
        d.ellipse([HEAD[0] + 2, HY - 40, HEAD[2] - 2, HEAD[3] + 22], fill=255)
        d.ellipse([HEAD[0] + 26, HY - 80, HEAD[2] - 26, HEAD[3] - 8], fill=0)
        d.rectangle([0, 0, S, HY + 10], fill=0)
    return m


def head_mask(grow=0):
    """The skin of the head (no ears, no neck), optionally grown outwards."""
    m, d = new_mask()
    d.ellipse([HEAD[0] - grow, HEAD[1] - grow, HEAD[2] + grow, HEAD[3] + grow], fill=255)
    d.polygon([(HEAD[0] + 6 - grow, HY + 20), (HX - 40, HEAD[3] + 6 + grow), (HX + 40, HEAD[3] + 6 + grow),
               (HEAD[2] - 6 + grow, HY + 20)], fill=255)
    return m


def facial_hair(style, colour):
    img = canvas()
    if style == 0:
        return finish(img)
    if style == 1:                  # stubble
        m = ImageChops.multiply(facial_hair_mask(4), head_mask(-4))
        d = ImageDraw.Draw(img)
        rnd = random.Random(11)
        for _ in range(1400):
            x, y = rnd.randint(HEAD[0], HEAD[2]), rnd.randint(HY + 20, HEAD[3] + 30)
            if m.getpixel((x, y)):
                d.ellipse([x - 1, y - 1, x + 2, y + 2], fill=darker(colour, 0.1) + (150,))
        return finish(img)
    img = fill_mask(ImageChops.multiply(facial_hair_mask(style), head_mask(10)), colour)
    return finish(img)


# ---- gloves, tattoo, damage -------------------------------------------------------------------

def glove(colour, left):
    g = glyph("boxing-glove", 196, (255, 255, 255))
    a = g.getchannel("A")
    grad = vertical_gradient(g.size, lighter(colour, 0.3), darker(colour, 0.35)).convert("RGBA")
    grad.putalpha(a)
    # the glyph's inner lines show as dark seams
    seams = Image.new("RGBA", g.size, LINE + (255,))
    edge = a.filter(ImageFilter.MaxFilter(9))
    seams.putalpha(edge)
    body = Image.new("RGBA", g.size, (0, 0, 0, 0))
    body.alpha_composite(seams)
    body.alpha_composite(grad)
    if not left:
        body = body.transpose(Image.FLIP_LEFT_RIGHT)
    img = canvas()
    x = 0 if left else S - body.width
    y = -6
    img.alpha_composite(shadow_of(body, (0, 8), 8, 150), dest=(x, y))
    img.alpha_composite(body, dest=(x, y))
    return finish(img)


def damage(i):
    img = canvas()
    d = ImageDraw.Draw(img)
    bruise = (120, 40, 110)
    blood = (190, 20, 24)
    if i in (0, 2):     # bruised eye
        side = -1 if i == 0 else 1
        cx = HX + side * EYE_DX
        b = radial(bruise, 62, 210)
        img.alpha_composite(b, dest=(cx - 62, EYE_Y - 56))
        img.alpha_composite(radial((90, 20, 70), 44, 200), dest=(cx - 44, EYE_Y - 30))
    if i in (1, 2):     # cut over the brow with a trickle
        cx = HX + EYE_DX + 10
        d.line([(cx - 24, BROW_Y - 16), (cx + 20, BROW_Y - 2)], fill=blood, width=8)
        d.line([(cx + 4, BROW_Y - 8), (cx + 8, BROW_Y + 40)], fill=blood + (220,), width=6)
        d.ellipse([cx + 2, BROW_Y + 36, cx + 14, BROW_Y + 50], fill=blood)
    if i == 3:          # bloody nose and swollen cheek
        d.line([(HX - 6, HY + 62), (HX - 8, HY + 86)], fill=blood, width=9)
        d.line([(HX + 10, HY + 62), (HX + 12, HY + 80)], fill=blood, width=7)
        img.alpha_composite(radial((170, 50, 90), 56, 220), dest=(HX - 150, HY - 10))
        d.line([(HX - 120, HY + 10), (HX - 90, HY + 24)], fill=blood, width=6)
    return finish(img)


def layers():
    for i, skin in enumerate(SKINS):
        save_png(finish(face(skin)), f"Face{i}.png")
        save_png(eyes(i), f"Eyes{i}.png")
    for word, colour in HAIR.items():
        for s in range(2):
            save_png(eyebrow(s, colour), f"EyeBrow{word}{s}.png")
        for s in range(9):
            save_png(hair(s, colour), f"Hair{word}{s}.png")
        for s in range(8):
            save_png(facial_hair(s, colour), f"FacialHair{word}{s}.png")
    for i, colour in enumerate(GLOVES):
        save_png(glove(colour, True), f"GlovesLeft{i}.png")
        save_png(glove(colour, False), f"GlovesRight{i}.png")
    save_png(finish(canvas()), "Tattoo0.png")   # index 0 is "no tattoo"
    for i in range(4):
        save_png(damage(i), f"Damage{i}.png")


# ---- staff portraits --------------------------------------------------------------------------

BACKDROPS = [(40, 60, 110), (110, 34, 40), (30, 90, 80), (90, 60, 120), (120, 80, 20), (50, 50, 60)]
CLOTHES = [(30, 30, 36), (40, 60, 120), (120, 30, 36), (70, 70, 80), (20, 90, 70), (200, 200, 205), (90, 50, 110)]


def long_hair_back(colour):
    m, d = new_mask()
    d.ellipse([HEAD[0] - 34, HEAD[1] - 30, HEAD[2] + 34, HEAD[1] + 230], fill=255)
    d.rounded_rectangle([HEAD[0] - 40, HEAD[1] + 80, HEAD[2] + 40, HEAD[3] + 70], radius=50, fill=255)
    return fill_mask(m, darker(colour, 0.15))


def female_fringe(colour, style):
    m, d = new_mask()
    top = HEAD[1]
    d.ellipse([HEAD[0] - 18, top - 24, HEAD[2] + 18, HEAD[3] + 30], fill=255)
    carve_face(d, 60 if style else 84)
    if style == 0:
        d.polygon([(HEAD[0] + 10, top + 50), (HX + 80, top + 50), (HEAD[0] + 24, top + 120)], fill=255)
    return fill_mask(m, colour)


def lips():
    img = canvas()
    d = ImageDraw.Draw(img)
    d.ellipse([HX - 30, HY + 78, HX + 30, HY + 100], fill=(190, 50, 70), outline=LINE, width=4)
    d.line([(HX - 28, HY + 89), (HX + 28, HY + 89)], fill=(120, 20, 40), width=3)
    return img


def shoulders(colour, rnd):
    img = canvas()
    d = ImageDraw.Draw(img)
    d.rounded_rectangle([40, HEAD[3] + 30, S - 40, S + 160], radius=110, fill=LINE)
    d.rounded_rectangle([46, HEAD[3] + 36, S - 46, S + 160], radius=104, fill=colour)
    if rnd.random() < 0.6:   # open collar
        d.polygon([(HX - 60, HEAD[3] + 36), (HX, HEAD[3] + 120), (HX + 60, HEAD[3] + 36)], fill=(235, 235, 240))
        if rnd.random() < 0.5:
            d.polygon([(HX - 12, HEAD[3] + 60), (HX + 12, HEAD[3] + 60), (HX + 18, S), (HX - 18, S)],
                      fill=(200, 30, 40) if rnd.random() < 0.5 else (30, 60, 160))
    else:                    # tracksuit zip
        d.line([(HX, HEAD[3] + 40), (HX, S)], fill=lighter(colour, 0.5), width=6)
    return img


def portrait(number):
    rnd = random.Random(9000 + number)
    female = number in names.FEMALE_PORTRAITS
    skin = rnd.randrange(len(SKINS))
    colour_word = rnd.choice(list(HAIR))
    if rnd.random() < 0.15:
        colour_word = "Black" if rnd.random() < 0.5 else "LightBrown"
    hc = HAIR[colour_word]
    if rnd.random() < 0.2 and not female:
        hc = mix(hc, (180, 180, 180), 0.6)     # greying coaches
    back = BACKDROPS[rnd.randrange(len(BACKDROPS))]
    img = vertical_gradient((S, S), lighter(back, 0.15), darker(back, 0.6)).convert("RGBA")
    ImageDraw.Draw(img).ellipse([60, 40, S - 60, S - 60], fill=lighter(back, 0.05) + (255,))
    img = img.filter(ImageFilter.GaussianBlur(30))
    if female:
        img.alpha_composite(long_hair_back(hc))
    img.alpha_composite(shoulders(CLOTHES[rnd.randrange(len(CLOTHES))], rnd))
    img.alpha_composite(face(SKINS[skin]))
    img.alpha_composite(eyes(rnd.randrange(6)).resize((S, S), Image.LANCZOS))
    img.alpha_composite(eyebrow(1 if female else rnd.randrange(2), darker(hc, 0.1)).resize((S, S), Image.LANCZOS))
    if female:
        img.alpha_composite(lips())
        img.alpha_composite(female_fringe(hc, rnd.randrange(2)))
    else:
        style = rnd.choice([0, 1, 1, 2, 3, 3, 5, 6, 7, 8])
        img.alpha_composite(hair(style, hc).resize((S, S), Image.LANCZOS))
        fh = rnd.choice([0, 0, 0, 1, 2, 3, 4, 5, 7])
        img.alpha_composite(facial_hair(fh, hc).resize((S, S), Image.LANCZOS))
    # frame: thin bright rim so portraits read on dark panels
    ImageDraw.Draw(img).rectangle([0, 0, S - 1, S - 1], outline=lighter(back, 0.35) + (255,), width=8)
    return img.resize((160, 160), Image.LANCZOS)


def portraits():
    for n in range(1, names.PORTRAIT_COUNT + 1):
        save_png(portrait(n).convert("RGB"), f"av{n}.png")


def generate():
    layers()
    portraits()
