"""The game's palette: a warm summer-camp set shared by every picture."""

# Sky and light
SKY_TOP = "#7cc8ee"
SKY_LOW = "#cdeefa"
HAZE = "#fff1d6"
SUN = "#fff3c4"
GOLD = "#ffcf7a"
SUNSET_TOP = "#6a5aa6"
SUNSET_MID = "#f2777a"
SUNSET_LOW = "#ffb870"
DUSK_TOP = "#2f3970"
DUSK_LOW = "#c9778c"
NIGHT_TOP = "#121a3a"
NIGHT_LOW = "#2e3d73"
MOON = "#fff6d8"

# Land and water
GRASS = "#8cc665"
GRASS_DARK = "#5f9e4e"
FOREST = "#3f7d4f"
PINE = "#2e6246"
PINE_DARK = "#214b38"
WATER = "#4aa3c8"
WATER_DEEP = "#2d7aa5"
SAND = "#f1d59a"
PATH = "#d9b47c"
ROCK = "#a8a3a0"

# Wood and rooms
WOOD_LIGHT = "#d49a64"
WOOD = "#b57848"
WOOD_DARK = "#7f4d2c"
WOOD_DEEPEST = "#553220"
CREAM = "#fff6e6"
WALL_WARM = "#f6dcc0"
INK = "#4a3426"

# Accents
CORAL = "#ff7b6b"
ORANGE = "#ffa35c"
SUNFLOWER = "#ffcb47"
TEAL = "#35b3a5"
TEAL_DARK = "#22877c"
ROSE = "#f58fb1"
LILAC = "#b49be0"
GEM = "#d455d8"
GEM_DARK = "#8a2fb8"
GEM_LIGHT = "#ffb3f3"
LANTERN = "#ffd66b"

# Skin tones of the cast
SKIN = {
    "fair": ("#ffe0cc", "#f2bfa3"),
    "light": ("#f9d2b4", "#e8ae8c"),
    "warm": ("#eab48c", "#d0926a"),
    "tan": ("#d69c6e", "#b97d52"),
    "brown": ("#a86b45", "#8a5333"),
    "deep": ("#7a4a30", "#5f3722"),
}
