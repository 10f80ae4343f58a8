"""Interface pictures: title, logo, panels, buttons, the story view, icons, chapter covers,
menu decoration, cross-promotion icons and the daily reward. Sizes are the sizes the game
shows them at on the 1080 x 1920 reference screen."""

import math
import random

from . import backgrounds as B
from . import palette as P
from . import scenery as S
from .scenery import line
from .shapes import blob, shade
from .svg import Svg, rrect_path, star_points

# Shared interface colours
CARD = "#fff7ea"
CARD_EDGE = "#e8c9a0"
BROWN = "#6a4028"
PRIMARY = ("#ffae6b", "#ff6f61")
SECONDARY = ("#5fd0c0", "#2a9d8f")
WHITE = "#ffffff"


def card(svg, x, y, w, h, r, fill=CARD, edge=CARD_EDGE, shadow=True, edge_w=6, top_glow=True, op=1.0):
    if shadow:
        svg.path(rrect_path(x + 2, y + 8, w - 4, h - 8, r), fill="#3a2010", opacity=0.18)
    svg.path(rrect_path(x + edge_w / 2, y + edge_w / 2, w - edge_w, h - 8 - edge_w, r), fill=fill, opacity=op,
             stroke=edge, stroke_width=edge_w)
    if top_glow:
        svg.path(rrect_path(x + edge_w * 2, y + edge_w * 2, w - edge_w * 4, min(h * 0.3, 90), r * 0.8),
                 fill=svg.lin([(0, "#ffffff", 0.6), (1, "#ffffff", 0)], 0, 0, 0, 1))


def pill(svg, x, y, w, h, cols, edge=None, r=None, gloss=True):
    r = r if r is not None else h / 2
    edge = edge or shade(cols[1], 0.3)
    svg.path(rrect_path(x, y + 8, w, h - 8, r), fill=shade(cols[1], 0.35))
    svg.path(rrect_path(x, y, w, h - 10, r), fill=svg.lin([(0, cols[0]), (1, cols[1])], 0, 0, 0, 1),
             stroke=edge, stroke_width=3)
    if gloss:
        svg.path(rrect_path(x + r * 0.5, y + 8, w - r, (h - 10) * 0.38, min(r, (h - 10) * 0.19)),
                 fill=svg.lin([(0, "#ffffff", 0.55), (1, "#ffffff", 0.05)], 0, 0, 0, 1))


def round_button(svg, cx, cy, r, cols, edge=None):
    edge = edge or shade(cols[1], 0.3)
    svg.circle(cx, cy + r * 0.07, r, fill=shade(cols[1], 0.35))
    svg.circle(cx, cy, r * 0.96, fill=svg.lin([(0, cols[0]), (1, cols[1])], 0, 0, 0, 1), stroke=edge, stroke_width=3)
    svg.ellipse(cx, cy - r * 0.45, r * 0.6, r * 0.32, fill="#ffffff", opacity=0.28)


# ------------------------------------------------------------------ title and logo
def title():
    svg = Svg(900, 420)
    # a setting sun and willow fronds behind the words
    svg.circle(450, 220, 190, fill=svg.rad([(0, "#fff2b0", 0.9), (0.6, "#ffcf7a", 0.5), (1, "#ffcf7a", 0)]))
    # willow strands hanging into the top corners
    for x0, sgn in ((0, 1), (900, -1)):
        for k in range(5):
            x = x0 + sgn * (14 + k * 22)
            ln = 120 + (4 - k) * 30
            svg.path(f"M{x},0 q{sgn * 10},{ln * 0.5} {sgn * -4},{ln}", fill="none", **line("#5f9e4e", 4), opacity=0.8)
            for j in range(1, 6):
                t = j / 6
                svg.ellipse(x + sgn * 6 * math.sin(t * 3), ln * t, 5, 11, fill="#7fbf6a", opacity=0.85)
    outline = dict(stroke="#6a3020", stroke_width=16, stroke_linejoin="round", paint_order="stroke")
    grad = svg.lin([(0, "#fff3a0"), (0.5, "#ffb347"), (1, "#ff6f61")], 0, 0, 0, 1)
    svg.text(456, 196, "Summer", size=178, fill="#6a3020", family="DejaVu Serif", weight="bold",
             font_style="italic", opacity=0.35)
    svg.text(450, 188, "Summer", size=178, fill=grad, family="DejaVu Serif", weight="bold", font_style="italic",
             **outline)
    grad2 = svg.lin([(0, "#e8fffb"), (1, "#5fd0c0")], 0, 0, 0, 1)
    svg.text(450, 330, "at Willow Lake", size=92, fill=grad2, family="DejaVu Serif", weight="bold",
             **dict(outline, stroke="#1f5f58", stroke_width=12))
    # little waves
    for k, x in enumerate((250, 450, 650)):
        svg.path(f"M{x - 70},385 q35,-22 70,0 q35,22 70,0", fill="none", **line("#5fb2d2", 8))
    for x, y, s in ((130, 120, 18), (780, 90, 14), (700, 250, 10)):
        svg.poly(star_points(x, y, s, s * 0.4, 4), fill="#ffffff", opacity=0.9)
    return svg


def lantern_glyph(svg, cx, cy, s, glow=True):
    if glow:
        svg.circle(cx, cy, 260 * s, fill=svg.rad([(0, "#ffe08a", 0.85), (0.35, "#ffb347", 0.35), (1, "#ffb347", 0)]))
    dark = "#5a3020"
    svg.path(f"M{cx - 40 * s},{cy - 150 * s} Q{cx},{cy - 230 * s} {cx + 40 * s},{cy - 150 * s}", fill="none",
             **line(dark, 14 * s))
    svg.rect(cx - 70 * s, cy - 160 * s, 140 * s, 36 * s, rx=14 * s, fill="#8a4a2a", **line(dark, 6 * s))
    svg.path(f"M{cx - 80 * s},{cy - 124 * s} Q{cx - 110 * s},{cy} {cx - 80 * s},{cy + 124 * s} L{cx + 80 * s},{cy + 124 * s} "
             f"Q{cx + 110 * s},{cy} {cx + 80 * s},{cy - 124 * s} Z",
             fill=svg.rad([(0, "#fffbe0"), (0.5, "#ffd66b"), (1, "#ff9a3c")], 0.5, 0.55, 0.6), **line(dark, 8 * s))
    for dx in (-36, 0, 36):
        svg.path(f"M{cx + dx * s},{cy - 124 * s} Q{cx + dx * 1.5 * s},{cy} {cx + dx * s},{cy + 124 * s}", fill="none",
                 **line("#c9782a", 5 * s), opacity=0.6)
    svg.path(f"M{cx},{cy + 50 * s} Q{cx - 30 * s},{cy + 10 * s} {cx},{cy - 50 * s} Q{cx + 30 * s},{cy + 10 * s} "
             f"{cx},{cy + 50 * s} Z", fill="#ffffff", opacity=0.9)
    svg.rect(cx - 76 * s, cy + 120 * s, 152 * s, 34 * s, rx=12 * s, fill="#8a4a2a", **line(dark, 6 * s))


def logo():
    svg = Svg(600, 600)
    svg.circle(300, 260, 230, fill=svg.rad([(0, "#3a2a5a"), (1, "#1e1638")]))
    lantern_glyph(svg, 300, 250, 0.95)
    svg.text(300, 540, "Little Lantern", size=62, fill="#ffe6a8", family="DejaVu Serif", weight="bold",
             stroke="#3a2010", stroke_width=8, paint_order="stroke", stroke_linejoin="round")
    return svg


# ------------------------------------------------------------------ full-screen pictures
def splash_bg():
    svg = Svg(1080, 1920)
    svg.rect(0, 0, 1080, 1920, fill=svg.lin([(0, "#2b2350"), (0.6, "#3d2b55"), (1, "#1a1430")], 0, 0, 0, 1))
    rnd = random.Random(5)
    for _ in range(22):
        x, y, r = rnd.uniform(0, 1080), rnd.uniform(0, 1920), rnd.uniform(30, 120)
        svg.circle(x, y, r, fill=svg.rad([(0, "#ffd6a0", 0.18), (1, "#ffd6a0", 0)]))
    svg.circle(540, 900, 600, fill=svg.rad([(0, "#8a6ab0", 0.35), (1, "#8a6ab0", 0)]))
    return svg


def loading_bg():
    svg = Svg(1080, 1920)
    svg.rect(0, 0, 1080, 1920, fill=svg.lin(S.SKIES["dusk"], 0, 0, 0, 1))
    S.stars(svg, 90, 900, seed=8)
    S.moon(svg, 820, 380, 70)
    S.ridge(svg, 1200, 120, "#3a3a68", seed=3)
    S.forest_band(svg, 1280, 240, "#1f2c48", seed=4, count=16, light="#2c3c5c")
    S.lake(svg, 1280, 1920, "#5a5a90", "#232a50", sparkle="#ffd6a0", sparkles=50)
    S.reflection_column(svg, 820, 1280, 1920, 140, "#fff0c0", 0.5)
    S.lantern_string(svg, -20, 1100, 1100, 1120, 80, 9, lit=True)
    svg.rect(0, 1300, 1080, 620, fill=svg.lin([(0, "#000000", 0), (1, "#000000", 0.45)], 0, 0, 0, 1))
    return svg


def loading_bar_bg():
    svg = Svg(800, 60)
    svg.path(rrect_path(3, 3, 794, 54, 27), fill="#1e1638", opacity=0.65, stroke="#fff0d0", stroke_width=4)
    svg.path(rrect_path(12, 10, 776, 14, 7), fill="#000000", opacity=0.25)
    return svg


def loading_bar_fill():
    svg = Svg(800, 60)
    svg.path(rrect_path(8, 8, 784, 44, 22), fill=svg.lin([(0, "#ffcb47"), (1, "#ff6f61")], 0, 0, 1, 0))
    svg.path(rrect_path(20, 12, 760, 14, 7), fill="#ffffff", opacity=0.45)
    for x in range(40, 780, 60):
        svg.path(f"M{x},52 L{x + 24},8 L{x + 44},8 L{x + 20},52 Z", fill="#ffffff", opacity=0.12)
    return svg


def mainmenu_bg():
    """The title motif (lake and camp at golden hour) cropped to the screen, with a soft floor for
    the menu buttons."""
    svg = Svg(1080, 1920)
    inner = B.playscreen_svg(prefix="p")
    svg.embed(inner, transform=f"translate({(1080 - B.W) / 2} 0)")
    rnd = random.Random(12)
    for _ in range(30):
        x, y = rnd.uniform(0, 1080), rnd.uniform(200, 1500)
        S.glow(svg, x, y, rnd.uniform(8, 18), "#fff6c0", 0.7)
    svg.rect(0, 1300, 1080, 620, fill=svg.lin([(0, "#3a1a10", 0), (1, "#3a1a10", 0.5)], 0, 0, 0, 1))
    return svg


def flare():
    svg = Svg(600, 600)
    svg.circle(300, 300, 300, fill=svg.rad([(0, "#fff8e0", 0.9), (0.2, "#ffe0a0", 0.5), (1, "#ffcf7a", 0)]))
    for k in range(12):
        a = k * 30
        ln = 290 if k % 2 == 0 else 200
        svg.path(f"M300,300 L{300 + ln * math.cos(math.radians(a - 2)):.1f},{300 + ln * math.sin(math.radians(a - 2)):.1f} "
                 f"L{300 + ln * math.cos(math.radians(a + 2)):.1f},{300 + ln * math.sin(math.radians(a + 2)):.1f} Z",
                 fill="#fff6d0", opacity=0.35)
    svg.circle(300, 300, 60, fill="#ffffff", opacity=0.8)
    return svg


def sparkles():
    svg = Svg(1080, 600)
    rnd = random.Random(21)
    for _ in range(34):
        x, y = rnd.uniform(40, 1040), rnd.uniform(40, 560)
        s = rnd.uniform(8, 30)
        col = rnd.choice(["#ffffff", "#fff2a8", "#ffd0f0"])
        svg.circle(x, y, s * 1.6, fill=svg.rad([(0, col, 0.6), (1, col, 0)]))
        svg.poly(star_points(x, y, s, s * 0.22, 4), fill=col, opacity=0.95)
    for _ in range(60):
        svg.circle(rnd.uniform(0, 1080), rnd.uniform(0, 600), rnd.uniform(1.5, 4), fill="#ffffff",
                   opacity=rnd.uniform(0.4, 0.9))
    return svg


# ------------------------------------------------------------------ panels and buttons
def panel():
    svg = Svg(960, 1200)
    card(svg, 0, 0, 960, 1200, 60)
    svg.path(rrect_path(30, 30, 900, 1132, 44), fill="none", stroke="#f2dcbc", stroke_width=3,
             stroke_dasharray="14 12")
    return svg


def panel_small():
    svg = Svg(900, 600)
    card(svg, 0, 0, 900, 600, 50)
    svg.path(rrect_path(26, 26, 848, 540, 36), fill="none", stroke="#f2dcbc", stroke_width=3, stroke_dasharray="14 12")
    return svg


def dim():
    svg = Svg(64, 64)
    svg.rect(0, 0, 64, 64, fill="#000000", opacity=0.6)
    return svg


def button():
    svg = Svg(600, 150)
    pill(svg, 4, 4, 592, 142, PRIMARY)
    return svg


def button_secondary():
    svg = Svg(600, 150)
    pill(svg, 4, 4, 592, 142, SECONDARY)
    return svg


def button_round():
    svg = Svg(160, 160)
    round_button(svg, 80, 76, 74, PRIMARY)
    return svg


def close():
    svg = Svg(110, 110)
    round_button(svg, 55, 52, 50, ("#ff8f8a", "#e0474c"))
    svg.path("M37,34 L73,70 M73,34 L37,70", fill="none", **line("#ffffff", 11))
    return svg


def textbox():
    svg = Svg(1040, 420)
    svg.path(rrect_path(4, 14, 1032, 400, 48), fill="#3a2010", opacity=0.2)
    svg.path(rrect_path(6, 6, 1028, 398, 46), fill=CARD, opacity=0.95, stroke="#d9b486", stroke_width=6)
    svg.path(rrect_path(22, 22, 996, 366, 34), fill="none", stroke="#f2dcbc", stroke_width=3)
    for x, y in ((40, 40), (1000, 40), (40, 372), (1000, 372)):
        svg.circle(x, y, 6, fill="#f2c88a")
    svg.path("M930,360 L960,360 L945,380 Z", fill="#e08a5a", opacity=0.8)
    return svg


def namebox():
    svg = Svg(420, 100)
    svg.path(rrect_path(4, 10, 412, 86, 40), fill="#3a2010", opacity=0.2)
    svg.path(rrect_path(4, 4, 412, 84, 40), fill=svg.lin([(0, "#ff9a7a"), (1, "#f2626a")], 0, 0, 0, 1),
             stroke="#b8404a", stroke_width=4)
    svg.path(rrect_path(24, 10, 372, 26, 13), fill="#ffffff", opacity=0.25)
    return svg


def choice():
    svg = Svg(900, 150)
    svg.path(rrect_path(4, 12, 892, 134, 62), fill="#1f5f58", opacity=0.35)
    svg.path(rrect_path(4, 4, 892, 132, 62), fill=svg.lin([(0, "#ffffff"), (1, "#eefaf7")], 0, 0, 0, 1),
             stroke="#35b3a5", stroke_width=6)
    svg.path(rrect_path(40, 14, 820, 34, 17), fill="#ffffff", opacity=0.7)
    svg.path("M50,70 L70,58 L70,82 Z", fill="#35b3a5")
    return svg


def price_tag():
    svg = Svg(170, 90)
    svg.path(rrect_path(4, 8, 162, 78, 38), fill="#3a1050", opacity=0.3)
    svg.path(rrect_path(4, 4, 162, 76, 38), fill=svg.lin([(0, "#b86ae0"), (1, "#7a2fb0")], 0, 0, 0, 1),
             stroke="#4a1a70", stroke_width=4)
    svg.path(rrect_path(18, 10, 134, 20, 10), fill="#ffffff", opacity=0.3)
    return svg


def menu_button():
    svg = Svg(120, 120)
    round_button(svg, 60, 57, 54, SECONDARY)
    for y in (38, 56, 74):
        svg.path(f"M36,{y} L84,{y}", fill="none", **line("#ffffff", 9))
    return svg


def dropdown_bg():
    svg = Svg(420, 520)
    card(svg, 0, 0, 420, 520, 40)
    for y in (180, 340):
        svg.line(40, y, 380, y, stroke="#f0d8b4", width=3)
    return svg


# ------------------------------------------------------------------ icons
def gem_glyph(svg, cx, cy, s):
    """The currency: a faceted pink-violet gem, s is its half width."""
    top, mid, bot = cy - s * 0.62, cy - s * 0.18, cy + s * 0.85
    svg.path(f"M{cx - s},{mid} L{cx - s * 0.55},{top} L{cx + s * 0.55},{top} L{cx + s},{mid} L{cx},{bot} Z",
             fill=P.GEM, stroke=P.GEM_DARK, stroke_width=max(2, s * 0.07), stroke_linejoin="round")
    svg.path(f"M{cx - s},{mid} L{cx + s},{mid} L{cx},{bot} Z", fill="#b53cc8")
    svg.path(f"M{cx - s * 0.55},{top} L{cx - s * 0.25},{mid} L{cx},{top} Z", fill=P.GEM_LIGHT)
    svg.path(f"M{cx},{top} L{cx + s * 0.25},{mid} L{cx + s * 0.55},{top} Z", fill="#f08ae8")
    svg.path(f"M{cx - s * 0.25},{mid} L{cx},{bot} L{cx + s * 0.25},{mid} Z", fill="#e070e0")
    svg.path(f"M{cx - s},{mid} L{cx - s * 0.55},{top} L{cx + s * 0.55},{top} L{cx + s},{mid} L{cx},{bot} Z",
             fill="none", stroke=P.GEM_DARK, stroke_width=max(2, s * 0.07), stroke_linejoin="round")
    svg.poly(star_points(cx - s * 0.45, cy - s * 0.4, s * 0.22, s * 0.06, 4), fill="#ffffff")


def icon(size=128):
    return Svg(size, size)


def gem():
    svg = icon()
    svg.circle(64, 64, 60, fill=svg.rad([(0, "#ffd0fa", 0.6), (1, "#ffd0fa", 0)]))
    gem_glyph(svg, 64, 60, 52)
    return svg


def gem_small():
    svg = icon(64)
    gem_glyph(svg, 32, 30, 28)
    return svg


def badge_circle(svg, cols, r=60):
    c = svg.w / 2
    svg.circle(c, c + 3, r, fill=shade(cols[1], 0.35))
    svg.circle(c, c, r - 2, fill=svg.lin([(0, cols[0]), (1, cols[1])], 0, 0, 0, 1), stroke=shade(cols[1], 0.3),
               stroke_width=3)
    svg.ellipse(c, c - r * 0.45, r * 0.6, r * 0.3, fill="#ffffff", opacity=0.25)


def lock():
    svg = icon()
    svg.path("M38,58 L38,42 A26,26 0 0 1 90,42 L90,58", fill="none", **line("#8a7a8a", 14))
    svg.path("M38,58 L38,42 A26,26 0 0 1 90,42 L90,58", fill="none", **line("#c8bcc8", 6))
    svg.path(rrect_path(24, 54, 80, 64, 14), fill=svg.lin([(0, "#ffd66b"), (1, "#f2a53c")], 0, 0, 0, 1),
             stroke="#a8661a", stroke_width=4)
    svg.circle(64, 80, 9, fill="#6a3a10")
    svg.rect(60, 84, 8, 18, rx=3, fill="#6a3a10")
    return svg


def play():
    svg = icon()
    badge_circle(svg, PRIMARY)
    svg.path("M52,38 L92,64 L52,90 Z", fill="#ffffff", stroke="#ffffff", stroke_width=8, stroke_linejoin="round")
    return svg


def timer():
    svg = icon()
    svg.rect(54, 6, 20, 14, rx=4, fill="#6a4028")
    svg.circle(64, 70, 52, fill="#ffffff", stroke="#6a4028", stroke_width=8)
    svg.circle(64, 70, 40, fill="#fff2dc")
    svg.path("M64,70 L64,42 M64,70 L84,80", fill="none", **line(P.CORAL, 8))
    svg.circle(64, 70, 6, fill="#6a4028")
    for k in range(12):
        a = math.radians(k * 30)
        svg.line(64 + 34 * math.cos(a), 70 + 34 * math.sin(a), 64 + 40 * math.cos(a), 70 + 40 * math.sin(a),
                 stroke="#c8a080", width=3)
    return svg


def speaker(svg, col):
    svg.path("M22,50 L42,50 L70,26 L70,102 L42,78 L22,78 Z", fill=col, stroke=col, stroke_width=6,
             stroke_linejoin="round")


def sound_on():
    svg = icon()
    speaker(svg, "#ffffff")
    svg.path("M84,46 Q96,64 84,82", fill="none", **line("#ffffff", 8))
    svg.path("M96,32 Q118,64 96,96", fill="none", **line("#ffffff", 8))
    return _on_badge(svg, SECONDARY)


def sound_off():
    svg = icon()
    speaker(svg, "#ffffff")
    svg.path("M84,48 L110,80 M110,48 L84,80", fill="none", **line("#ffffff", 9))
    return _on_badge(svg, ("#c8b8c0", "#8a7a84"))


def _on_badge(svg, cols):
    """Put the glyph drawn so far on a round coloured badge."""
    glyph = svg.parts
    svg.parts = []
    badge_circle(svg, cols)
    svg.add('<g transform="translate(64 64) scale(0.78) translate(-64 -64)">' + "".join(glyph) + "</g>")
    return svg


def home():
    svg = icon()
    svg.path("M20,64 L64,24 L108,64", fill="none", **line("#ffffff", 12))
    svg.path("M34,60 L34,104 L56,104 L56,78 L72,78 L72,104 L94,104 L94,60 Z", fill="#ffffff")
    return _on_badge(svg, PRIMARY)


def settings():
    svg = icon()
    for k in range(8):
        svg.rect(56, 12, 16, 24, rx=4, fill="#ffffff", transform=f"rotate({k * 45} 64 64)")
    svg.circle(64, 64, 38, fill="#ffffff")
    svg.circle(64, 64, 16, fill=SECONDARY[1])
    return _on_badge(svg, SECONDARY)


def shop():
    svg = icon()
    svg.path("M30,48 L98,48 L92,108 L36,108 Z", fill="#ffffff", stroke="#ffffff", stroke_width=4,
             stroke_linejoin="round")
    svg.path("M46,50 L46,38 A18,18 0 0 1 82,38 L82,50", fill="none", **line("#ffffff", 8))
    gem_glyph(svg, 64, 78, 18)
    return _on_badge(svg, ("#c78aef", "#8a3fc8"))


def video():
    svg = icon()
    badge_circle(svg, ("#ff9ab8", "#e0507a"))
    svg.path(rrect_path(22, 34, 70, 50, 10), fill="#ffffff")
    svg.path("M48,46 L68,59 L48,72 Z", fill="#e0507a")
    gem_glyph(svg, 90, 88, 24)
    return svg


def video_button_fill():
    svg = Svg(220, 220)
    svg.circle(110, 114, 104, fill="#7a1f5a", opacity=0.5)
    svg.circle(110, 108, 102, fill=svg.lin([(0, "#ff9ab8"), (1, "#d4407a")], 0, 0, 0, 1), stroke="#9a2a5a",
               stroke_width=5)
    svg.circle(110, 108, 80, fill="none", stroke="#ffffff", stroke_width=4, opacity=0.5)
    svg.path(rrect_path(58, 70, 84, 62, 12), fill="#ffffff")
    svg.path("M88,86 L114,101 L88,116 Z", fill="#d4407a")
    gem_glyph(svg, 150, 146, 30)
    svg.ellipse(110, 46, 60, 22, fill="#ffffff", opacity=0.3)
    return svg


def check():
    svg = icon()
    badge_circle(svg, ("#7fe09a", "#2fa85a"), 56)
    svg.path("M36,66 L56,86 L94,44", fill="none", **line("#ffffff", 14))
    return svg


def star():
    svg = icon()
    svg.poly(star_points(64, 68, 58, 26), fill=svg.lin([(0, "#fff07a"), (1, "#ffb020")], 0, 0, 0, 1),
             stroke="#c87a10", stroke_width=5, stroke_linejoin="round")
    svg.poly(star_points(56, 58, 14, 5, 4), fill="#ffffff", opacity=0.8)
    return svg


def share():
    svg = icon()
    for x, y in ((40, 64), (88, 36), (88, 92)):
        svg.circle(x, y, 14, fill="#ffffff")
    svg.path("M40,64 L88,36 M40,64 L88,92", fill="none", **line("#ffffff", 8))
    return _on_badge(svg, SECONDARY)


def social(kind):
    cols = {"facebook": ("#6f9cf0", "#3560c0"), "instagram": ("#ff9a6a", "#c8408a"),
            "youtube": ("#ff7a6a", "#d02a2a"), "pinterest": ("#ff7a8a", "#c02a40")}[kind]

    def build():
        svg = icon()
        badge_circle(svg, cols)
        if kind == "facebook":
            # a rounded lower-case f
            svg.path("M74,30 Q56,28 56,48 L56,104", fill="none", **line("#ffffff", 14))
            svg.path("M42,62 L80,62", fill="none", **line("#ffffff", 12))
        elif kind == "instagram":
            # a classic camera: body, viewfinder bump, lens and flash
            svg.path("M26,48 L46,48 L52,36 L76,36 L82,48 L102,48 L102,94 L26,94 Z", fill="none",
                     stroke="#ffffff", stroke_width=8, stroke_linejoin="round")
            svg.circle(64, 70, 15, fill="none", stroke="#ffffff", stroke_width=8)
            svg.rect(84, 56, 10, 6, rx=2, fill="#ffffff")
        elif kind == "youtube":
            svg.path("M50,42 L90,64 L50,86 Z", fill="#ffffff", stroke="#ffffff", stroke_width=8,
                     stroke_linejoin="round")
        else:
            svg.path("M64,26 A26,26 0 0 1 84,70 L64,96 L44,70 A26,26 0 0 1 64,26 Z", fill="#ffffff")
            svg.circle(64, 52, 10, fill=cols[1])
            svg.path("M64,96 L64,110", fill="none", **line("#ffffff", 6))
        return svg
    return build


def info():
    svg = icon()
    badge_circle(svg, ("#8ac8ff", "#3f7fd4"))
    svg.circle(64, 38, 9, fill="#ffffff")
    svg.path("M54,56 L68,56 L68,92 M54,94 L80,94", fill="none", **line("#ffffff", 11))
    return svg


def ad_badge():
    svg = Svg(80, 40)
    svg.path(rrect_path(2, 2, 76, 36, 10), fill="#ffcb47", stroke="#a87a10", stroke_width=3)
    svg.text(40, 30, "AD", size=26, fill="#4a2a10")
    return svg


def changeroom_icon():
    svg = icon()
    svg.path("M64,34 Q64,22 74,22 Q84,22 84,32 Q84,40 64,48", fill="none", **line("#ffffff", 7))
    svg.path("M64,48 L104,86 Q108,96 98,96 L30,96 Q20,96 24,86 Z", fill="none", **line("#ffffff", 9))
    return _on_badge(svg, ("#ffa0c0", "#e0608a"))


def calendar():
    svg = icon()
    svg.path(rrect_path(16, 24, 96, 92, 16), fill="#ffffff", stroke="#6a4028", stroke_width=6)
    svg.path("M16,40 Q16,24 32,24 L96,24 Q112,24 112,40 L112,50 L16,50 Z", fill=P.CORAL, stroke="#6a4028",
             stroke_width=6, stroke_linejoin="round")
    for x in (40, 88):
        svg.rect(x - 5, 12, 10, 24, rx=5, fill="#6a4028")
    for r in range(3):
        for c in range(4):
            svg.rect(28 + c * 20, 60 + r * 16, 12, 10, rx=3, fill="#f2c88a" if (r, c) != (1, 2) else P.TEAL)
    return svg


# ------------------------------------------------------------------ chapters
def cover_from(bg_builder, extra=None, crop_x=None):
    def build():
        svg = Svg(480, 640)
        inner = bg_builder(prefix="c")
        s = 640 / B.H
        ox = (480 - B.W * s) / 2 if crop_x is None else crop_x
        clip = svg.clip_from(lambda c: c.path(rrect_path(0, 0, 480, 640, 36)))
        svg.add(f'<g clip-path="{clip}">')
        svg.embed(inner, transform=f"translate({ox:.1f} 0) scale({s:.5f})")
        if extra:
            extra(svg)
        svg.rect(0, 440, 480, 200, fill=svg.lin([(0, "#000000", 0), (1, "#1a0d12", 0.45)], 0, 0, 0, 1))
        svg.add("</g>")
        svg.path(rrect_path(3, 3, 474, 634, 34), fill="none", stroke="#ffffff", stroke_width=6, opacity=0.8)
        return svg
    return build


def _cover1_extra(svg):
    # the yellow bus pulling up in front of the school
    with svg.g(transform="translate(240 520) scale(0.42) translate(-760 -1290)"):
        B.bus_side(svg, 760, 1290, 1.0)


def comingsoon():
    svg = Svg(480, 640)
    svg.path(rrect_path(0, 0, 480, 640, 36), fill=svg.lin([(0, "#8a7ab8"), (1, "#4a3a70")], 0, 0, 0, 1))
    rnd = random.Random(4)
    for _ in range(40):
        svg.circle(rnd.uniform(20, 460), rnd.uniform(20, 620), rnd.uniform(1.5, 4), fill="#ffffff",
                   opacity=rnd.uniform(0.3, 0.8))
    svg.circle(240, 300, 150, fill=svg.rad([(0, "#ffe0a0", 0.5), (1, "#ffe0a0", 0)]))
    lantern_glyph(svg, 240, 300, 0.55, glow=False)
    for k, x in enumerate((170, 240, 310)):
        svg.circle(x, 520, 14, fill="#ffffff", opacity=0.5 + 0.2 * k)
    svg.path(rrect_path(3, 3, 474, 634, 34), fill="none", stroke="#ffffff", stroke_width=6, opacity=0.6)
    return svg


def chapter_card():
    svg = Svg(520, 760)
    svg.path(rrect_path(6, 14, 508, 740, 46), fill="#3a2010", opacity=0.25)
    svg.path(rrect_path(6, 6, 508, 740, 46), fill=svg.lin([(0, "#fff7ea"), (1, "#f6e2c2")], 0, 0, 0, 1),
             stroke="#d9a870", stroke_width=6)
    svg.path(rrect_path(20, 20, 480, 640, 38), fill="#e8d0aa")
    # The name plate holds a title of two lines; its two stars are pictures of the layout,
    # beside the title (UI/star_small).
    svg.path(rrect_path(24, 652, 472, 92, 34), fill="#f2dcbc")
    return svg


def star_small():
    svg = Svg(32, 32)
    svg.poly(star_points(16, 16, 14, 6), fill="#ffcb47")
    return svg


# ------------------------------------------------------------------ promotion and daily reward
def promo(idx):
    def build():
        svg = Svg(256, 256)
        clip = svg.clip_from(lambda c: c.path(rrect_path(0, 0, 256, 256, 56)))
        svg.add(f'<g clip-path="{clip}">')
        if idx == 0:  # Moonlit Academy: a tower under a big moon
            svg.rect(0, 0, 256, 256, fill=svg.lin([(0, "#2a2060"), (1, "#6a4aa0")], 0, 0, 0, 1))
            S.moon(svg, 170, 80, 46)
            for x, y in ((40, 40), (90, 20), (220, 160), (30, 120)):
                svg.circle(x, y, 2.5, fill="#ffffff")
            svg.path("M60,256 L60,140 L90,110 L120,140 L120,256 Z", fill="#1e1840")
            svg.path("M110,256 L110,170 L190,170 L190,256 Z", fill="#241c4c")
            svg.path("M80,96 L90,70 L100,96 Z", fill="#1e1840")
            for x, y in ((80, 160), (80, 200), (130, 190), (165, 190), (130, 225), (165, 225)):
                svg.rect(x, y, 16, 22, rx=8, fill="#ffd66b")
        elif idx == 1:  # Harbor Hearts: a boat in a harbour with a heart sail
            svg.rect(0, 0, 256, 256, fill=svg.lin([(0, "#ffb38a"), (0.6, "#ffd8a8"), (1, "#5fb2d2")], 0, 0, 0, 1))
            svg.rect(0, 170, 256, 86, fill=svg.lin([(0, "#4aa3c8"), (1, "#2d7aa5")], 0, 0, 0, 1))
            svg.path("M70,180 Q128,214 186,180 L176,200 Q128,224 80,200 Z", fill="#ffffff", stroke="#6a4028",
                     stroke_width=4)
            svg.rect(124, 70, 7, 112, fill="#6a4028")
            svg.path("M131,80 C170,60 200,110 131,160 Z", fill=P.CORAL)
            svg.path("M124,90 C96,76 80,120 124,150 Z", fill="#ff9fb8")
            for x in (20, 60, 200, 236):
                svg.rect(x, 200 + (x % 3) * 8, 40, 5, rx=2, fill="#ffffff", opacity=0.5)
        else:  # Snowfall Inn: a warm inn under snow
            svg.rect(0, 0, 256, 256, fill=svg.lin([(0, "#7fb0e8"), (1, "#d8ecff")], 0, 0, 0, 1))
            svg.path("M0,200 Q128,170 256,200 L256,256 L0,256 Z", fill="#ffffff")
            svg.rect(60, 130, 136, 80, fill="#b5784a", stroke="#6a3a22", stroke_width=4)
            svg.path("M44,136 L128,70 L212,136 Z", fill="#ffffff", stroke="#a8c8e8", stroke_width=4)
            for x in (80, 150):
                svg.rect(x, 150, 26, 26, fill="#ffd66b", stroke="#6a3a22", stroke_width=3)
            svg.rect(116, 166, 24, 44, fill="#6a3a22")
            rnd = random.Random(6)
            for _ in range(30):
                svg.circle(rnd.uniform(0, 256), rnd.uniform(0, 200), rnd.uniform(2, 5), fill="#ffffff", opacity=0.9)
        svg.path(rrect_path(0, 0, 256, 110, 56), fill=svg.lin([(0, "#ffffff", 0.25), (1, "#ffffff", 0)], 0, 0, 0, 1))
        svg.add("</g>")
        return svg
    return build


def day_box():
    svg = Svg(180, 220)
    svg.path(rrect_path(4, 10, 172, 206, 26), fill="#3a2010", opacity=0.22)
    svg.path(rrect_path(4, 4, 172, 206, 26), fill=svg.lin([(0, "#fff7ea"), (1, "#ffe6c2")], 0, 0, 0, 1),
             stroke="#e0b078", stroke_width=5)
    svg.path(rrect_path(14, 14, 152, 44, 18), fill="#ffb38a")
    # a small present in the middle
    svg.rect(48, 104, 84, 70, rx=8, fill=P.TEAL, stroke=P.TEAL_DARK, stroke_width=4)
    svg.rect(40, 88, 100, 24, rx=6, fill="#5fd0c0", stroke=P.TEAL_DARK, stroke_width=4)
    svg.rect(83, 88, 14, 86, fill=P.CORAL)
    svg.path("M90,88 Q70,60 60,80 Q62,92 90,88 Q110,60 120,80 Q118,92 90,88 Z", fill=P.CORAL, stroke="#b8404a",
             stroke_width=3)
    return svg


def checkmark():
    svg = Svg(100, 100)
    svg.circle(50, 52, 46, fill="#1f7a40", opacity=0.4)
    svg.circle(50, 48, 44, fill=svg.lin([(0, "#7fe09a"), (1, "#2fa85a")], 0, 0, 0, 1), stroke="#1f7a40",
               stroke_width=4)
    svg.path("M28,50 L44,66 L74,34", fill="none", **line("#ffffff", 11))
    return svg


def items():
    table = [
        ("title", 900, 420, title), ("logo", 600, 600, logo), ("splash_bg", 1080, 1920, splash_bg),
        ("loading_bg", 1080, 1920, loading_bg), ("loading_bar_bg", 800, 60, loading_bar_bg),
        ("loading_bar_fill", 800, 60, loading_bar_fill),
        ("panel", 960, 1200, panel), ("panel_small", 900, 600, panel_small), ("dim", 64, 64, dim),
        ("button", 600, 150, button), ("button_secondary", 600, 150, button_secondary),
        ("button_round", 160, 160, button_round), ("close", 110, 110, close),
        ("textbox", 1040, 420, textbox), ("namebox", 420, 100, namebox), ("choice", 900, 150, choice),
        ("price_tag", 170, 90, price_tag), ("menu_button", 120, 120, menu_button),
        ("dropdown_bg", 420, 520, dropdown_bg),
        ("gem", 128, 128, gem), ("gem_small", 64, 64, gem_small), ("lock", 128, 128, lock),
        ("play", 128, 128, play), ("timer", 128, 128, timer), ("sound_on", 128, 128, sound_on),
        ("sound_off", 128, 128, sound_off), ("home", 128, 128, home), ("settings", 128, 128, settings),
        ("shop", 128, 128, shop), ("video", 128, 128, video), ("video_button_fill", 220, 220, video_button_fill),
        ("check", 128, 128, check), ("star", 128, 128, star), ("share", 128, 128, share),
        ("social_facebook", 128, 128, social("facebook")), ("social_instagram", 128, 128, social("instagram")),
        ("social_youtube", 128, 128, social("youtube")), ("social_pinterest", 128, 128, social("pinterest")),
        ("info", 128, 128, info), ("ad_badge", 80, 40, ad_badge), ("changeroom", 128, 128, changeroom_icon),
        ("calendar", 128, 128, calendar),
        ("Chapters/chapter1", 480, 640, cover_from(B.schoolyard_svg, _cover1_extra)),
        ("Chapters/chapter2", 480, 640, cover_from(B.camp_gate_svg)),
        ("Chapters/chapter3", 480, 640, cover_from(B.lake_night_svg, crop_x=-60)),
        ("Chapters/chapter4", 480, 640, cover_from(B.cottage_outside_svg)),
        ("Chapters/comingsoon", 480, 640, comingsoon), ("chapter_card", 520, 760, chapter_card),
        ("star_small", 32, 32, star_small),
        ("mainmenu_bg", 1080, 1920, mainmenu_bg), ("flare", 600, 600, flare), ("sparkles", 1080, 600, sparkles),
        ("Promo/promo0", 256, 256, promo(0)), ("Promo/promo1", 256, 256, promo(1)),
        ("Promo/promo2", 256, 256, promo(2)),
        ("day_box", 180, 220, day_box), ("checkmark", 100, 100, checkmark),
    ]
    return [(f"UI/{name}.png", w, h, fn) for name, w, h, fn in table]
