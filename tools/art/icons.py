"""Round badge icons: a game-icons glyph on a coloured disc with a bright rim."""
import sys

from PIL import Image, ImageDraw

import assetnames as names
from common import (BLUE, BRONZE, CYAN, GOLD, GREEN, GREY, INK, MAGENTA, ORANGE, PURPLE, RED,
                    SILVER, WHITE, darker, glyph, greyscale, has_glyph, lighter, save_png,
                    shadow_of, vertical_gradient)

SIZE = 128
SS = 2  # drawn at twice the size and scaled down for smooth edges

# Name -> (game-icons glyph, badge colour)
SPECIALS = {
    "SpecialPreCharge": ("battery-plus", RED), "SpecialEvade": ("dodging", CYAN),
    "SpecialAccuracy": ("bullseye", ORANGE), "SpecialDamage": ("fire-punch", RED),
    "SpecialEnergy": ("lightning-helix", GOLD), "SpecialSpeed": ("speedometer", CYAN),
    "SpecialSlow": ("snail", PURPLE), "SpecialWind": ("whirlwind", BLUE),
    "SpecialDoubleDmg": ("punch-blast", MAGENTA), "SpecialProtect": ("checked-shield", BLUE),
    "SpecialRecovery": ("healing", GREEN), "SpecialAddEnergy": ("energy-tank", GOLD),
    "Special1Up": ("heart-plus", GREEN), "SpecialBonusMoney": ("cash", GREEN),
    "SpecialBonusShards": ("crystal-cluster", CYAN), "SpecialBonusMedal": ("medal", GOLD),
    "SpecialFear": ("screaming", PURPLE), "SpecialBribe": ("pay-money", GREEN),
    "SpecialCombo": ("high-punch", ORANGE), "SpecialBuildUp": ("upgrade", ORANGE),
    "SpecialHeadbutt": ("head-shot", RED), "SpecialKidneys": ("kidneys", MAGENTA),
    "SpecialLowBlow": ("armor-punch", MAGENTA), "SpecialCounter": ("return-arrow", CYAN),
    "SpecialTurtle": ("turtle-shell", GREEN),
}

INVEST = {
    "InvestBoxing": "boxing-ring", "InvestCoffee": "coffee-cup", "InvestGym": "weight-lifting-up",
    "InvestHairSalon": "scissors", "InvestFashon": "dress", "InvestWine": "wine-bottle",
    "InvestHealth": "health-capsule", "InvestBar": "beer-stein", "InvestResturant": "knife-fork",
    "InvestSports": "soccer-ball", "InvestJewelry": "diamond-ring", "InvestGameDev": "gamepad",
    "InvestMusicStudio": "musical-notes", "InvestPool": "pool-dive", "InvestCasino": "rolling-dices",
}

ENDORSE = {
    "EndorseCereal": "wheat", "EndorseSports": "running-shoe", "EndorseGamble": "poker-hand",
    "EndorseAftershave": "perfume-bottle", "EndorseWatch": "watch", "EndorseHeadphones": "headphones",
    "EndorseGames": "console-controller", "EndorseMotor": "city-car", "EndorseDrink": "soda-can",
    "EndorseWater": "water-bottle", "EndorseAirplane": "commercial-airplane",
    "EndorseSocialMedia": "chat-bubble", "EndorseFood": "hamburger", "EndorseCoffee": "coffee-mug",
    "EndorseShaver": "razor", "EndorseCondom": "eternal-love", "EndorseToothbrush": "toothbrush",
    "EndorseCrisps": "chips-bag", "EndorseChocolate": "chocolate-bar", "EndorseBoxing": "boxing-glove",
    "EndorseBodyBuild": "muscle-up",
}

LIFE = {
    "LifePedalBike": "dutch-bike", "LifeBoat1": "canoe", "LifeTablet": "tablet", "LifeGym": "weight",
    "LifeVr": "vr-headset", "LifeGolfClubs": "golf-flag", "LifePhone": "smartphone", "LifeCat": "cat",
    "LifeJewelry": "gem-necklace", "LifeLaptop": "laptop", "LifeScooter": "scooter",
    "LifeGolfBuggy": "golf-tee", "LifeClothes": "clothes", "LifeDog": "sitting-dog",
    "LifeWine": "wine-glass", "LifeWatches": "pocket-watch", "LifeMotorBike": "full-motorcycle-helmet",
    "LifeCar": "city-car", "LifeJetski": "wave-surfer", "LifeCarRally": "race-car", "Life4x4": "jeep",
    "LifePlane1": "biplane", "LifeHorse": "horse-head", "LifeBoat2": "speed-boat",
    "LifeApartment": "modern-city", "LifeSupercar": "race-car", "LifeHouse": "family-house",
    "LifeHelicopter": "helicopter", "LifeCottage": "wood-cabin", "LifeHypercar": "race-car",
    "LifeMansion": "castle", "LifePainting": "mona-lisa", "LifePlane2": "airplane",
    "LifeYacht": "sailboat", "LifePlane3": "commercial-airplane",
}

MESSAGES = {
    "Msg_Ability": ("upgrade", ORANGE), "Msg_Boxing": ("boxing-glove", RED),
    "Msg_Calendar": ("calendar", BLUE), "Msg_Debt": ("broken-heart", RED),
    "Msg_Grant": ("receive-money", GREEN), "Msg_HandLeft": ("hand", CYAN),
    "Msg_HandUp": ("open-palm", CYAN), "Msg_Medicine": ("medicine-pills", MAGENTA),
    "Msg_Messages": ("envelope", BLUE), "Msg_MoneyBag": ("money-stack", GREEN),
    "Msg_NewYear": ("firework-rocket", PURPLE), "Msg_Promote": ("podium-winner", GOLD),
    "Msg_RateGame": ("flat-star", GOLD), "Msg_Recovery": ("hand-bandage", GREEN),
    "Msg_Retire": ("rocking-chair", GREY), "Msg_Shop": ("shopping-cart", ORANGE),
    "Msg_Staff": ("team-idea", BLUE), "Msg_Tip": ("idea", GOLD), "Msg_Xmas": ("present", RED),
    "Gym": ("weight-lifting-up", ORANGE), "Money": ("cash", GREEN), "Shards": ("crystal-cluster", CYAN),
    "Medal": ("medal", GOLD), "Unlock": ("padlock-open", CYAN), "BoxingBelt": ("belt-buckles", GOLD),
    "BoxingMedal": ("sport-medal", GOLD), "Calendar": ("calendar", BLUE),
    "HeadAbility": ("muscle-up", ORANGE), "HeadBoxing": ("boxing-glove", RED),
    "HeadInvest": ("growth", GREEN), "HeadLife": ("diamond-ring", PURPLE),
}

REWARDS = {
    "RewardMoney": ("cash", GREEN), "RewardSuspend": ("cancel", RED),
    "RewardRecovery": ("hand-bandage", GREEN), "RewardFans": ("three-friends", BLUE),
    "RewardRepair": ("auto-repair", ORANGE), "RewardDrugs": ("syringe", MAGENTA),
    "RewardDay": ("sun", GOLD), "RewardHour": ("stopwatch", CYAN),
    "MoneyCropped": ("money-stack", GREEN), "CoinsSmall": ("two-coins", GOLD),
    "CoinsAvg": ("coins", GOLD), "CoinsLarge": ("coins-pile", GOLD),
    "TreasureChestSmall": ("chest", BRONZE), "TreasureChestMedium": ("open-treasure-chest", GOLD),
    "TreasureChestLarge": ("locked-chest", ORANGE), "Passport": ("passport", BLUE),
    "SoldTag": ("price-tag", RED), "GloveSingle": ("boxing-glove", RED),
    "StaffDoctor": ("doctor-face", CYAN), "StaffManager": ("suitcase", GOLD),
    "StaffDefense": ("checked-shield", BLUE), "StaffFitness": ("heart-beats", GREEN),
}

EVENTS = {
    "EventYes": ("check-mark", GREEN), "EventNo": ("cross-mark", RED),
    "EventMoneyGive": ("pay-money", ORANGE), "EventMoneyHold": ("take-my-money", GREEN),
    "EventBoxing": ("boxing-glove", RED), "EventTv": ("tv", BLUE), "EventMedium": ("speedometer", GOLD),
    "EventEasy": ("feather", GREEN), "EventHard": ("weight-crush", ORANGE),
    "EventVeryHard": ("skull-crossed-bones", RED), "EventLaw": ("scales", SILVER),
    "EventHairShave": ("razor", CYAN), "EventDrugTest": ("test-tubes", MAGENTA),
    "EventWallet": ("wallet", GREEN), "EventVirusScan": ("virus", RED), "EventVideo": ("video-camera", BLUE),
    "EventUpload": ("cloud-upload", CYAN), "EventSurgery": ("scalpel", CYAN),
    "EventSignedGlove": ("boxing-glove-surprise", GOLD), "EventRun": ("run", ORANGE),
    "EventPunch": ("punch", RED), "EventPopular": ("flat-star", GOLD), "EventPolice": ("police-badge", BLUE),
    "EventNoPc": ("broken-tablet", GREY), "EventMartialArt": ("high-kick", ORANGE),
    "EventLaserEye": ("eye-target", RED), "EventKnife": ("bowie-knife", SILVER),
    "EventHouse": ("house", BLUE), "EventHairTransplant": ("hair-strands", BRONZE),
    "EventHacker": ("hood", PURPLE), "EventGymOwner": ("weight-lifting-up", ORANGE),
    "EventFlowers": ("flowers", MAGENTA), "EventExit": ("exit-door", GREY),
    "EventEnergy": ("lightning-helix", GOLD), "EventDoctorMale": ("doctor-face", CYAN),
    "EventDoctorFemale": ("woman-elf-face", CYAN), "EventDefence": ("checked-shield", BLUE),
    "EventContactLens": ("spectacle-lenses", CYAN), "EventClinic": ("hospital-cross", RED),
    "EventCharity": ("shaking-hands", GREEN), "EventCar": ("city-car", BLUE),
    "EventBaby": ("baby-face", MAGENTA), "EventAutographSell": ("quill-ink", GREEN),
    "EventAutographDonate": ("love-letter", MAGENTA), "EventAutograph": ("quill-ink", GOLD),
}

TRAIN = {
    "TrainPunchBag": ("punching-bag", RED), "TrainSpeedBag": ("boxing-glove", ORANGE),
    "TrainSkipping": ("jumping-rope", GREEN), "TrainShadowBoxing": ("punch", PURPLE),
    "TrainWeights": ("weight-lifting-up", BLUE), "TrainSpar": ("boxing-ring", MAGENTA),
}

LAYOUT = {
    "HeadMessages": ("envelope", BLUE), "HeadFinance": ("money-stack", GREEN), "HeadStaff": ("team-idea", CYAN),
    "HeadShop": ("shopping-cart", ORANGE), "HeadStats": ("histogram", BLUE),
    "HeadAchievements": ("trophy", GOLD), "IconMusic": ("musical-notes", PURPLE),
    "IconSound": ("speaker", CYAN), "IconSoundOff": ("speaker-off", GREY), "IconSettings": ("cog", GREY),
    "IconBack": ("return-arrow", GREY),
    "IconClose": ("cross-mark", RED), "IconHelp": ("help", BLUE), "IconMail": ("envelope", CYAN),
    "IconLeaderboard": ("podium", GOLD), "IconSpeed": ("speedometer", ORANGE),
    "IconAuto": ("robot-golem", BLUE), "IconVibrate": ("vibrating-smartphone", PURPLE),
    "Injury": ("hand-bandage", RED),
}

# The about screen's other games, in the order of their titles: Harbour Kings, Pocket Peloton,
# Lantern Keepers, Circuit Sprint, Fairway Legends, Moonlit Orchard, Iron Gridiron, Cellar Chess,
# Skyline Rally, Tidewater Tycoon.
OTHER_GAMES = [
    ("anchor", BLUE), ("cycling", ORANGE), ("lantern-flame", GOLD), ("f1-car", RED),
    ("golf-flag", GREEN), ("fruit-tree", PURPLE), ("american-football-helmet", BRONZE),
    ("chess-knight", GREY), ("mountain-road", CYAN), ("galleon", MAGENTA),
]

FALLBACK = "boxing-glove"


def _pick(name):
    if has_glyph(name):
        return name
    print(f"  glyph '{name}' not in the set, using '{FALLBACK}'", file=sys.stderr)
    return FALLBACK


def badge(glyph_name, colour, glyph_colour=WHITE, size=SIZE):
    """The standard icon: dark-edged disc in the category colour, bright rim, white glyph."""
    s = size * SS
    img = Image.new("RGBA", (s, s), (0, 0, 0, 0))
    pad = 4 * SS
    mask = Image.new("L", (s, s), 0)
    ImageDraw.Draw(mask).ellipse([pad, pad, s - pad, s - pad], fill=255)
    disc = vertical_gradient((s, s), lighter(colour, 0.1), darker(colour, 0.55)).convert("RGBA")
    disc.putalpha(mask)
    img.alpha_composite(shadow_of(disc, (0, 3 * SS), 3 * SS, 170))
    img.alpha_composite(disc)
    d = ImageDraw.Draw(img)
    d.ellipse([pad, pad, s - pad, s - pad], outline=lighter(colour, 0.45) + (255,), width=5 * SS)
    d.ellipse([pad + 5 * SS, pad + 5 * SS, s - pad - 5 * SS, s - pad - 5 * SS],
              outline=darker(colour, 0.7) + (200,), width=2 * SS)
    g = glyph(_pick(glyph_name), int(s * 0.62), glyph_colour)
    off = ((s - g.width) // 2, (s - g.height) // 2)
    img.alpha_composite(shadow_of(g, (0, 3 * SS), 2 * SS, 190), dest=off)
    img.alpha_composite(g, dest=off)
    return img.resize((size, size), Image.LANCZOS)


def app_icon(glyph_name, colour, size=SIZE):
    """A store-style app icon: rounded square in the game's colour, light rim, white glyph."""
    s = size * SS
    img = Image.new("RGBA", (s, s), (0, 0, 0, 0))
    pad, radius = 4 * SS, 26 * SS
    box = [pad, pad, s - pad, s - pad]
    mask = Image.new("L", (s, s), 0)
    ImageDraw.Draw(mask).rounded_rectangle(box, radius, fill=255)
    tile = vertical_gradient((s, s), lighter(colour, 0.2), darker(colour, 0.5)).convert("RGBA")
    tile.putalpha(mask)
    img.alpha_composite(shadow_of(tile, (0, 3 * SS), 3 * SS, 170))
    img.alpha_composite(tile)
    ImageDraw.Draw(img).rounded_rectangle(box, radius, outline=lighter(colour, 0.5) + (255,), width=3 * SS)
    g = glyph(_pick(glyph_name), int(s * 0.6), WHITE)
    off = ((s - g.width) // 2, (s - g.height) // 2)
    img.alpha_composite(shadow_of(g, (0, 3 * SS), 2 * SS, 190), dest=off)
    img.alpha_composite(g, dest=off)
    return img.resize((size, size), Image.LANCZOS)


def other_games():
    for name, (g, colour) in zip(names.OTHER_GAME_ICONS, OTHER_GAMES):
        save_png(app_icon(g, colour), name + ".png")


def save_quit():
    """The header's save-and-quit button: a square tile, so it never reads as one of the round tabs."""
    save_png(app_icon("exit-door", RED), "IconSaveQuit.png")


def _write(table, default_colour=None):
    for name, spec in table.items():
        glyph_name, colour = (spec, default_colour) if isinstance(spec, str) else spec
        save_png(badge(glyph_name, colour), name + ".png")


TROPHY_GLYPHS = ["trophy-cup", "trophy", "laurels-trophy", "diamond-trophy"]
TROPHY_METALS = [GOLD, SILVER, BRONZE, (255, 90, 90), (80, 220, 120), (90, 170, 255)]


def trophies():
    for i in range(1, 23):
        g = TROPHY_GLYPHS[(i - 1) % len(TROPHY_GLYPHS)]
        metal = TROPHY_METALS[((i - 1) // len(TROPHY_GLYPHS) + (i - 1)) % len(TROPHY_METALS)]
        img = badge(g, darker(metal, 0.35), glyph_colour=lighter(metal, 0.25))
        save_png(img, f"Trophy{i:02d}.png")
        save_png(greyscale(img, 0.7), f"Trophy{i:02d}bw.png")


def specials():
    for name, (g, colour) in SPECIALS.items():
        img = badge(g, colour)
        save_png(img, name + ".png")
        save_png(greyscale(img, 0.7), name + "BW.png")


def generate():
    specials()
    trophies()
    _write(INVEST, GREEN)
    _write(ENDORSE, ORANGE)
    _write(LIFE, PURPLE)
    _write(MESSAGES)
    _write(REWARDS)
    _write(EVENTS)
    _write(TRAIN)
    _write(LAYOUT)
    save_quit()
    other_games()
    missing = [n for n in names.SPECIAL_ICONS if n not in SPECIALS]
    missing += [n for n in names.INVEST_ICONS if n not in INVEST]
    missing += [n for n in names.ENDORSE_ICONS if n not in ENDORSE]
    missing += [n for n in names.LIFE_ICONS if n not in LIFE]
    missing += [n for n in names.MESSAGE_ICONS if n not in MESSAGES]
    missing += [n for n in names.EVENT_ICONS if n not in EVENTS]
    missing += [n for n in names.TRAIN_ICONS if n not in TRAIN]
    if missing:
        raise SystemExit(f"icons without a drawing: {missing}")
