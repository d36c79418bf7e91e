"""Every image and sound file name the game asks the bundle for, by family.

The art generator draws exactly these images, the sound generator writes these
sounds, and write_manifest.py lists them all in resources/assets.txt, which a
unit test checks against the files on disk. An image the code names without an
extension ("Medal", "Round3", "GER") is the file of that name plus ".png".
"""

# Country codes (three letters) mapped to the flag-icons file that shows them.
# None means the flag is drawn by flags.py itself.
COUNTRY_FLAGS = {
    # Middle East and nearby
    "ARM": "am", "AZE": "az", "BHU": "bt", "CYP": "cy", "GEO": "ge", "INA": "id", "IRQ": "iq",
    "ISR": "il", "JOR": "jo", "KUW": "kw", "LBA": "ly", "MYA": "mm", "NEP": "np", "OMA": "om",
    "PLE": "ps", "QAT": "qa", "SYR": "sy", "TUR": "tr", "UAE": "ae", "YEM": "ye",
    # Asia
    "AFG": "af", "BAN": "bd", "BRN": "bh", "CHN": "cn", "HKG": "hk", "IND": "in", "IRI": "ir",
    "JPN": "jp", "JAP": "jp", "KAZ": "kz", "KGZ": "kg", "KOR": "kr", "KSA": "sa", "LAO": "la",
    "MAS": "my", "MDV": "mv", "MGL": "mn", "PAK": "pk", "PHI": "ph", "PRK": "kp", "SGP": "sg",
    "THA": "th", "TJK": "tj", "TKM": "tm", "TLS": "tl", "TPE": "tw", "UZB": "uz", "VIE": "vn",
    # Africa (and the others the table files with it)
    "ALG": "dz", "ANG": "ao", "BDI": "bi", "BEN": "bj", "BUR": "bf", "CAF": "cf", "CAM": "kh",
    "CGO": "cg", "CIV": "ci", "CMR": "cm", "COD": "cd", "COM": "km", "CPV": "cv", "DJI": "dj",
    "EGY": "eg", "ERI": "er", "ETH": "et", "GAB": "ga", "GAM": "gm", "GBS": "gw", "GEQ": "gq",
    "GHA": "gh", "GUI": "gn", "KEN": "ke", "LBR": "lr", "LES": "ls", "LIB": "lb", "MAD": "mg",
    "MAR": "ma", "MAW": "mw", "MLI": "ml", "MOZ": "mz", "MRI": "mu", "MTN": "mr", "NAM": "na",
    "NGR": "ng", "NIG": "ne", "RSA": "za", "RWA": "rw", "SEN": "sn", "SEY": "sc", "SLE": "sl",
    "SOM": "so", "SRI": "lk", "STP": "st", "SUD": "sd", "SWZ": "sz", "TAN": "tz", "TGA": "to",
    "TOG": "tg", "TRI": "tt", "TUN": "tn", "UGA": "ug", "ZAM": "zm", "ZIM": "zw",
    # Oceania
    "AUS": "au", "BRU": "bn", "COK": "ck", "FIJ": "fj", "FSM": "fm", "GUM": "gu", "KIR": "ki",
    "MHL": "mh", "NRU": "nr", "NZL": "nz", "PLW": "pw", "PNG": "pg", "SAM": "ws", "SOL": "sb",
    "TUV": "tv", "VAN": "vu",
    # Europe
    "ALB": "al", "AND": "ad", "AUT": "at", "BEL": "be", "BIH": "ba", "BLR": "by", "BUL": "bg",
    "CRO": "hr", "CZE": "cz", "DEN": "dk", "ENG": "gb-eng", "ESP": "es", "EST": "ee", "FIN": "fi",
    "FRA": "fr", "GBR": "gb", "GER": "de", "GRE": "gr", "HUN": "hu", "IRL": "ie", "ISL": "is",
    "ITA": "it", "LAT": "lv", "LIE": "li", "LTU": "lt", "LUX": "lu", "MDA": "md", "MKD": "mk",
    "MLT": "mt", "MNE": "me", "MON": "mc", "NED": "nl", "NIR": "gb-nir", "NOR": "no", "POL": "pl",
    "POR": "pt", "ROU": "ro", "RUS": "ru", "SCO": "gb-sct", "SLO": "si", "SMR": "sm", "SRB": "rs",
    "SUI": "ch", "SVK": "sk", "SWE": "se", "UKR": "ua", "WAL": "gb-wls", "FRO": "fo",
    # North America
    "CAN": "ca", "CUB": "cu", "DMA": "dm", "DOM": "do", "JAM": "jm", "LCA": "lc", "USA": "us",
    # Caribbean, Central and South America
    "AHO": None, "ANT": "ag", "ARG": "ar", "ARU": "aw", "ASA": "as", "BAH": "bs", "BAR": "bb",
    "BER": "bm", "BIZ": "bz", "BOL": "bo", "BOT": "bw", "BRA": "br", "CAY": "ky", "CHA": "td",
    "CHI": "cl", "COL": "co", "CRC": "cr", "ECU": "ec", "ESA": "sv", "GRN": "gd", "GUA": "gt",
    "GUY": "gy", "HAI": "ht", "HON": "hn", "ISV": "vi", "IVB": "vg", "MEX": "mx", "NCA": "ni",
    "PAN": "pa", "PAR": "py", "PER": "pe", "PUR": "pr", "SKN": "kn", "SUR": "sr", "URU": "uy",
    "VEN": "ve", "VIN": "vc",
}

COLOUR_WORDS = ["Black", "Brown", "LightBrown", "Red", "Blonde"]

FEMALE_PORTRAITS = {
    7, 8, 9, 11, 12, 15, 16, 17, 18, 23, 26, 27, 28, 29, 30, 32, 36, 37, 38, 39, 40, 41, 42, 45, 46,
    47, 48, 54, 62, 66, 67, 68, 69, 72, 73, 77, 78, 85, 86, 87, 88, 89, 90, 91, 92, 97, 98, 99, 100,
    103, 105, 106, 107, 108, 113, 118, 121, 122, 123, 124, 127, 130, 131, 134, 135, 136, 137, 142,
    145, 149, 150, 153, 157, 158, 172, 173, 175, 176, 177, 178, 179, 180, 184, 188, 189, 203, 205,
    206, 207, 213, 214, 215, 226, 227, 228, 230, 232, 233, 234, 236, 237,
}
PORTRAIT_COUNT = 238


def avatar_layers():
    names = [f"Face{i}.png" for i in range(6)] + [f"Eyes{i}.png" for i in range(6)]
    for c in COLOUR_WORDS:
        names += [f"EyeBrow{c}{i}.png" for i in range(2)]
        names += [f"Hair{c}{i}.png" for i in range(9)]
        names += [f"FacialHair{c}{i}.png" for i in range(8)]
    names += [f"GlovesRight{i}.png" for i in range(10)] + [f"GlovesLeft{i}.png" for i in range(10)]
    names += ["Tattoo0.png"] + [f"Damage{i}.png" for i in range(4)]
    return names


SPECIAL_ICONS = [
    "SpecialPreCharge", "SpecialEvade", "SpecialAccuracy", "SpecialDamage", "SpecialEnergy",
    "SpecialSpeed", "SpecialSlow", "SpecialWind", "SpecialDoubleDmg", "SpecialProtect",
    "SpecialRecovery", "SpecialAddEnergy", "Special1Up", "SpecialBonusMoney", "SpecialBonusShards",
    "SpecialBonusMedal", "SpecialFear", "SpecialBribe", "SpecialCombo", "SpecialBuildUp",
    "SpecialHeadbutt", "SpecialKidneys", "SpecialLowBlow", "SpecialCounter", "SpecialTurtle",
]

INVEST_ICONS = [
    "InvestBoxing", "InvestCoffee", "InvestGym", "InvestHairSalon", "InvestFashon", "InvestWine",
    "InvestHealth", "InvestBar", "InvestResturant", "InvestSports", "InvestJewelry", "InvestGameDev",
    "InvestMusicStudio", "InvestPool", "InvestCasino",
]

ENDORSE_ICONS = [
    "EndorseCereal", "EndorseSports", "EndorseGamble", "EndorseAftershave", "EndorseWatch",
    "EndorseHeadphones", "EndorseGames", "EndorseMotor", "EndorseDrink", "EndorseWater",
    "EndorseAirplane", "EndorseSocialMedia", "EndorseFood", "EndorseCoffee", "EndorseShaver",
    "EndorseCondom", "EndorseToothbrush", "EndorseCrisps", "EndorseChocolate", "EndorseBoxing",
    "EndorseBodyBuild",
]

LIFE_ICONS = [
    "LifePedalBike", "LifeBoat1", "LifeTablet", "LifeGym", "LifeVr", "LifeGolfClubs", "LifePhone",
    "LifeCat", "LifeJewelry", "LifeLaptop", "LifeScooter", "LifeGolfBuggy", "LifeClothes", "LifeDog",
    "LifeWine", "LifeWatches", "LifeMotorBike", "LifeCar", "LifeJetski", "LifeCarRally", "Life4x4",
    "LifePlane1", "LifeHorse", "LifeBoat2", "LifeApartment", "LifeSupercar", "LifeHouse",
    "LifeHelicopter", "LifeCottage", "LifeHypercar", "LifeMansion", "LifePainting", "LifePlane2",
    "LifeYacht", "LifePlane3",
]

MESSAGE_ICONS = [
    "Msg_Ability", "Msg_Boxing", "Msg_Calendar", "Msg_Debt", "Msg_Grant", "Msg_HandLeft",
    "Msg_HandUp", "Msg_Medicine", "Msg_Messages", "Msg_MoneyBag", "Msg_NewYear", "Msg_Promote",
    "Msg_RateGame", "Msg_Recovery", "Msg_Retire", "Msg_Shop", "Msg_Staff", "Msg_Tip", "Msg_Xmas",
    "Gym", "Money", "Shards", "Medal", "Unlock", "BoxingBelt", "BoxingMedal", "Calendar",
    "HeadAbility", "HeadBoxing", "HeadInvest", "HeadLife",
]

REWARD_ICONS = [
    "RewardMoney", "RewardSuspend", "RewardRecovery", "RewardFans", "RewardRepair", "RewardDrugs",
    "RewardDay", "RewardHour", "MoneyCropped", "CoinsSmall", "CoinsAvg", "CoinsLarge",
    "TreasureChestSmall", "TreasureChestMedium", "TreasureChestLarge", "Passport", "SoldTag",
    "GloveSingle", "StaffDoctor", "StaffManager", "StaffDefense", "StaffFitness",
]

EVENT_ICONS = [
    "EventYes", "EventNo", "EventMoneyGive", "EventMoneyHold", "EventBoxing", "EventTv",
    "EventMedium", "EventEasy", "EventHard", "EventVeryHard", "EventLaw", "EventHairShave",
    "EventDrugTest", "EventWallet", "EventVirusScan", "EventVideo", "EventUpload", "EventSurgery",
    "EventSignedGlove", "EventRun", "EventPunch", "EventPopular", "EventPolice", "EventNoPc",
    "EventMartialArt", "EventLaserEye", "EventKnife", "EventHouse", "EventHairTransplant",
    "EventHacker", "EventGymOwner", "EventFlowers", "EventExit", "EventEnergy", "EventDoctorMale",
    "EventDoctorFemale", "EventDefence", "EventContactLens", "EventClinic", "EventCharity",
    "EventCar", "EventBaby", "EventAutographSell", "EventAutographDonate", "EventAutograph",
]

TRAIN_ICONS = [
    "TrainPunchBag", "TrainSpeedBag", "TrainSkipping", "TrainShadowBoxing", "TrainWeights", "TrainSpar",
]

PILL_COLOURS = ["Red", "Green", "Yellow", "Blue", "Orange", "Purple"]

SHARDS = ["ShardFit", "ShardDef", "ShardOff"]

UI_IMAGES = [
    "ButtonOverlay", "ProgressBar", "ColourProgressBarEnergy", "DateSlider", "IconRightChevronWhite",
    "Particle_Triangle", "Particle_Star", "Particle_Diamond", "confetti_confetti",
    "confetti_triangle", "confetti_star", "confetti_diamond", "PrizeWheelOverlay0",
    "PrizeWheelOverlay1", "PrizeWheelOverlayAll", "slider-track", "slider-track-fill-blue", "slider-cap",
]

# Images no code names but the screen layouts are free to use; keeping them in
# the manifest keeps them from silently disappearing.
LAYOUT_IMAGES = [
    "Logo", "VsBadge", "ChampBadge", "SunRay", "Injury", "PrizeWheelBackground", "PrizeWheelPointer",
    "HeadMessages", "HeadFinance", "HeadStaff", "HeadShop", "HeadStats", "HeadAchievements",
    "IconMusic", "IconSound", "IconSoundOff", "IconSaveQuit", "IconSettings", "IconBack", "IconClose", "IconHelp",
    "IconMail",
    "IconLeaderboard", "IconSpeed", "IconAuto", "IconVibrate", "TitleGloveBlue", "TitleGloveRed",
]
LAYOUT_BACKGROUNDS = ["BackgroundMenu.jpg", "BackgroundGym.jpg"]

# The about screen's default "more games" entries (platform/settings' defaultOtherGames).
OTHER_GAME_ICONS = [f"OtherGame{i}" for i in range(1, 11)]


def image_files():
    """Every image file, grouped as (heading, [file names])."""
    png = lambda names: [n + ".png" for n in names]
    groups = [
        ("Flags, one per country code", png(sorted(COUNTRY_FLAGS))),
        ("Staff portraits", [f"av{i}.png" for i in range(1, PORTRAIT_COUNT + 1)]),
        ("Face-avatar layers and damage overlays", avatar_layers()),
        ("Special abilities, colour and black-and-white", png(SPECIAL_ICONS) + png(n + "BW" for n in SPECIAL_ICONS)),
        ("Achievement trophies, earned and claimed", png(f"Trophy{i:02d}" for i in range(1, 23)) + png(f"Trophy{i:02d}bw" for i in range(1, 23))),
        ("Reputation stars", png(f"StarNew{i}" for i in range(7))),
        ("Shards", png(SHARDS)),
        ("Training bars", [f"Battery{i}.png" for i in range(6)]),
        ("Investments", png(INVEST_ICONS)),
        ("Endorsements", png(ENDORSE_ICONS)),
        ("Lifestyle", png(LIFE_ICONS)),
        ("Inbox message icons", png(MESSAGE_ICONS)),
        ("Rewards, prizes, staff and shop", png(REWARD_ICONS)),
        ("Event answers", png(EVENT_ICONS)),
        ("Training", png(TRAIN_ICONS)),
        ("Pills", png("Pill" + c for c in PILL_COLOURS)),
        ("Round and count numerals", png(f"Round{i}" for i in range(1, 13)) + png(f"Countdown{i}" for i in range(1, 11))),
        ("Ring backgrounds", ["BackgroundRing1.jpg", "BackgroundRing2.jpg", "BackgroundRing1Blur.jpg", "BackgroundRing2Blur.jpg"]),
        ("Controls and effects", png(UI_IMAGES) + ["TickGreen.png", "CrossRed.png", "Flash.png"]),
        ("Extras for screen layouts", png(LAYOUT_IMAGES) + LAYOUT_BACKGROUNDS),
        ("Other games on the about screen", png(OTHER_GAME_ICONS)),
    ]
    return groups


def sound_files():
    effects = ["Error.mp3", "Counter.mp3", "Yes.mp3", "No.mp3", "Header.mp3", "LevelUp1.mp3",
               "LevelUp2.mp3", "CashRegister.mp3", "WheelTick.wav", "CountdownLoop.wav", "BellEnd.mp3",
               "BellStart.mp3", "Evade.mp3", "Flash0.mp3", "Whoosh1.wav", "Whoosh2.wav", "Whoosh3.wav"]
    return [
        ("Sound effects", effects),
        ("Punches", [f"Punch{i:02d}.mp3" for i in range(1, 16)]),
        ("Knockdown count voice", [f"Count_{i}.mp3" for i in range(1, 10)]),
        ("Music", [f"GameMusic{i}.mp3" for i in range(1, 8)] + ["Crowd75Db.mp3", "MainMusic1.mp3"]),
    ]
